/*
 * Passes tones, pauses and clock reads to the current host; silence is a tone of 0.
 */
#include "platform/speaker.h"

#include "platform/console.h"
#include "platform/host.h"

namespace spk {

void Sound(int hz) { CurrentHost().Tone(hz); }

void NoSound() { CurrentHost().Tone(0); }

void Delay(int ms) {
  con::Present();
  if (ms > 0) CurrentHost().Sleep(ms);
}

int64_t NowMs() { return CurrentHost().NowMs(); }

}  // namespace spk
