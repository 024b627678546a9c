/*
 * Turns a unit number into fixed-width text from two parallel tables, one of abbreviations and one
 * of names. Both share one numbering, so a unit must sit at the same index in each. The look-up
 * functions pass the number through InRange first, which keeps the index inside the tables.
 */
#include "recipes/units.h"

const char* const UnitAbbreviations[UnitCount + 1] = {
    "   ", "5TH", "8IN", "9IN", "BAG", "BAR", " BL", "BSK", "BTL", "BOX", "BNC", "BSH", "CAK", "CAN",
    "CRT", "CLV", "CUB", "CUP", "DSH", "DOZ", "DRP", "EAR", "ENV", "GAL", "HLF", " HD", "HKS", "JAR",
    "JUG", " LG", "LVS", "LEG", " LF", "MED", " OZ", "PKG", "PCS", "PIN", " PT", " LB", " QT", "QTR",
    "SCP", "SHK", "SLC", " SM", "SQR", "STL", "STK", "STP", "TBL", " TR", "TSP", "WDG", " WL", " - "};

const char* const UnitNames[UnitCount + 1] = {
    "        ", "5TH     ", "8 INCH  ", "9 INCH  ", "BAG     ", "BAR     ", "BARREL  ", "BASKET  ",
    "BOTTLE  ", "BOX     ", "BUNCH   ", "BUSHEL  ", "CAKE    ", "CAN     ", "CARTON  ", "CLOVE   ",
    "CUBE    ", "CUP     ", "DASH    ", "DOZEN   ", "DROP    ", "EARS    ", "ENVELOPE", "GALLON  ",
    "HALF    ", "HEAD    ", "HOCKS   ", "JAR     ", "JUG     ", "LARGE   ", "LEAVES  ", "LEG     ",
    "LOAF    ", "MEDIUM  ", "OUNCE   ", "PACKAGE ", "PIECES  ", "PINCH   ", "PINT    ", "POUND   ",
    "QUART   ", "QUARTER ", "SCOOP   ", "SHANK   ", "SLICE   ", "SMALL   ", "SQUARE  ", "STALK   ",
    "STICK   ", "STRIP   ", "TBL     ", "TRAY    ", "TSP     ", "WEDGE   ", "WHOLE   ", "N/A     "};

namespace {

// Index 0 is refused too, so the blank entry is not shown: 0, -3 and 56 give 55, while 17 stays
// 17, which is CUP in both tables.
int InRange(int unit) { return (unit >= 1 && unit <= UnitCount) ? unit : UnitCount; }

}  // namespace

std::string UnitAbbreviation(int unit) { return UnitAbbreviations[InRange(unit)]; }

std::string UnitName(int unit) { return UnitNames[InRange(unit)]; }
