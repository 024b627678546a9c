// MENU.DAT: the date is brought into range, an entry naming no recipe reads
// as empty, multipliers stay within 1 to 200; valid values come back as read
// and a second pass changes nothing.
#include <algorithm>
#include <cstring>

#include "fuzz_input.h"
#include "planner/meal_plan.h"

namespace {

int MonthDays(int code) {
  static const int days[14] = {31, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 29};
  return code >= 1 && code <= 13 ? days[code] : 31;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = RecordCopy(data, size, MealPlanRecordSize);
  const MealPlanRecord plan = DecodeMealPlanRecord(in.get());
  auto out = ExactCopy(in.get(), MealPlanRecordSize);
  EncodeMealPlanRecord(plan, out.get());

  const int month = Int16At(in.get());
  const int wantMonth = month >= 1 && month <= 13 ? month : 1;
  FUZZ_CHECK(Int16At(out.get()) == wantMonth);
  FUZZ_CHECK(Int16At(out.get() + 2) == Int16At(in.get() + 2));
  FUZZ_CHECK(Int16At(out.get() + 4) == std::clamp<int>(Int16At(in.get() + 4), 1, MonthDays(wantMonth)));
  for (int k = 0; k < PlanDays * EntriesPerDay; ++k) {
    const uint8_t* a = in.get() + 6 + MealEntrySize * k;
    const uint8_t* b = out.get() + 6 + MealEntrySize * k;
    const int slot = Int16At(a);
    if (slot < 0 || slot > 99) {
      FUZZ_CHECK(Int16At(b) == 0 && Int32At(b + 2) == 1);
    } else {
      FUZZ_CHECK(Int16At(b) == slot);
      FUZZ_CHECK(Int32At(b + 2) == std::clamp<int32_t>(Int32At(a + 2), 1, MaxMultiplier));
    }
  }
  auto twice = ExactCopy(out.get(), MealPlanRecordSize);
  EncodeMealPlanRecord(DecodeMealPlanRecord(out.get()), twice.get());
  FUZZ_CHECK(std::memcmp(out.get(), twice.get(), MealPlanRecordSize) == 0);
  return 0;
}
