// Speaker and time: tones, silence and fixed delays.
#pragma once
#include <cstdint>

namespace spk {
void Sound(int hz);
void NoSound();
void Delay(int ms);  // shows the screen first, so a message is seen during the pause
int64_t NowMs();
}  // namespace spk
