#pragma once
// The rules of the squelch-tone picker that need no window: which of its seven options a stored
// squelch code selects, the labels of the tone list, and how the arrow keys move the focus
// through a list. Pure logic; the picker form and its openers apply them.
#include <QString>
#include <optional>

// The picker's options, the indexes of its option buttons.
enum ToneOption : int {
    OptionCsq = 0,
    OptionDpl = 1,
    OptionTpl = 2,
    OptionIdpl = 3,
    OptionTpl1 = 4,
    OptionTpl2 = 5,
    OptionTpl3 = 6,
};

// The option and list position a stored squelch code opens the picker on: 0 CSQ; 1 to 42 TPL at
// position code - 1; 43 to 127 DPL (IDPL when inverted) at code - 43; 128 to 130 TPL1 to TPL3.
// Codes 131 to 255 decode to no option (the channel keeps its last one) and position 0.
struct ToneOptionDecode {
    std::optional<int> option;
    int position = 0;
};
ToneOptionDecode DecodeToneOption(int squelchCode, bool inverted);

// A list filled column by column: entry k sits in column k / rows, row k mod rows; the cells
// below the last entry of the last column hold placeholders that are never entered.
struct ToneListShape {
    int rows;
    int cols;
    int entries;
};
constexpr ToneListShape ToneListShapeTpl{9, 5, 42};
constexpr ToneListShape ToneListShapeDpl{11, 8, 85};

// The entry the focus moves to from entry k by an arrow key (37 Left, 38 Up, 39 Right, 40 Down),
// wrapping around the list's edges; any other key code leaves it at k.
int MoveInToneList(const ToneListShape& list, int k, int keyCode);

// Labels of tone entry k (0 to 41): k + 1 as two upper-case hexadecimal digits ("01" to "2A")
// and the tone's two-character code ("XZ" for 67.0 Hz).
QString ToneNumberLabel(int k);
QString ToneCodeLabel(int k);
