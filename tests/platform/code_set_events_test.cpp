// Values set from code fire the control's event once; setting the same value again fires nothing.
#include "gui_fixture.h"

#include "platform/controls.h"
#include "platform/runtime_error.h"

namespace {

// Every test parents its controls to the fixture's Window() and appends the events it expects to
// the fixture's log list, which is then compared in order.
class CodeSetEvents : public GuiTest {};

// Runs the action and returns the Number of the RuntimeError it throws, or 0 when it returns
// without throwing; any other exception passes through to the test.
int errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST_F(CodeSetEvents, TextBoxTextFiresChange)
{
    TextBox text(Window());
    text.Change = [&] { log << "Change " + text.Text(); };
    // The second SetText with the same string fires nothing, and clearing to an empty string fires
    // Change again, so the log ends as "Change 146.52" then "Change " with nothing after it.
    text.SetText(QStringLiteral("146.52"));
    text.SetText(QStringLiteral("146.52"));
    text.SetText(QString());
    EXPECT_EQ(log, QStringList({"Change 146.52", "Change "}));
}

TEST_F(CodeSetEvents, TextBoxChangeMaySetTheTextAgain)
{
    TextBox text(Window());
    // The handler sets the text again from inside Change: that nested SetText fires a second
    // Change, which sees "AB", already upper-case, so it does not set the text again.
    text.Change = [&] {
        log << "Change " + text.Text();
        if (text.Text() != text.Text().toUpper())
            text.SetText(text.Text().toUpper());
    };
    text.SetText(QStringLiteral("ab"));
    EXPECT_EQ(text.Text(), "AB");
    EXPECT_EQ(log, QStringList({"Change ab", "Change AB"}));
}

TEST_F(CodeSetEvents, CheckBoxValueFiresClick)
{
    CheckBox box(Window());
    box.Click = [&] { log << QStringLiteral("Click %1").arg(box.Value()); };
    // Each value is set twice and only the first of each pair changes it, so two Clicks in all,
    // each already seeing the new value.
    box.SetValue(1);
    box.SetValue(1);
    box.SetValue(0);
    box.SetValue(0);
    EXPECT_EQ(log, QStringList({"Click 1", "Click 0"}));
    // SetValue(3) is rejected with ErrInvalidPropertyValue, and the value stays at 0.
    EXPECT_EQ(errorNumberOf([&] { box.SetValue(3); }), ErrInvalidPropertyValue);
    EXPECT_EQ(box.Value(), 0);
}

TEST_F(CodeSetEvents, OptionButtonValueTrueFiresItsClickOnly)
{
    OptionButton a(Window()), b(Window());
    a.Click = [&] { log << "a"; };
    b.Click = [&] { log << "b"; };
    a.SetValue(true);
    a.SetValue(true);
    EXPECT_EQ(log, QStringList({"a"}));
    b.SetValue(true); // the group clears a without a Click of a
    EXPECT_EQ(log, QStringList({"a", "b"}));
    EXPECT_FALSE(a.Value());
    EXPECT_TRUE(b.Value());
}

TEST_F(CodeSetEvents, ComboBoxFillsWithoutSelectingAndListIndexFiresClick)
{
    ComboBox combo(Window());
    combo.Click = [&] { log << QStringLiteral("Click %1 %2").arg(combo.ListIndex()).arg(combo.Text()); };
    // AddItem only fills the list: ListIndex stays -1 and no Click fires.
    for (const char* item : {"CSQ", "TPL", "DPL"})
        combo.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(log.isEmpty());

    // Setting index 1 twice gives one Click, which already sees index 1 and its text "TPL".
    combo.SetListIndex(1);
    combo.SetListIndex(1);
    EXPECT_EQ(log, QStringList({"Click 1 TPL"}));
    // 3 is one past the last of three items and -2 is below -1; both throw and leave ListIndex at
    // 1.
    EXPECT_EQ(errorNumberOf([&] { combo.SetListIndex(3); }), ErrInvalidPropertyValue);
    EXPECT_EQ(errorNumberOf([&] { combo.SetListIndex(-2); }), ErrInvalidPropertyValue);
    EXPECT_EQ(combo.ListIndex(), 1);

    log.clear();
    // Clear empties the list and sets ListIndex back to -1 without a Click; a later AddItem again
    // selects nothing.
    combo.Clear();
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(combo.ListCount(), 0);
    combo.AddItem(QStringLiteral("CSQ"));
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(CodeSetEvents, ListBoxFillsWithoutClickAndListIndexFiresClick)
{
    ListBox list(Window());
    list.Click = [&] { log << QStringLiteral("Click %1").arg(list.ListIndex()); };
    for (const char* item : {"one", "two", "three"})
        list.AddItem(QString::fromLatin1(item));
    EXPECT_EQ(list.ListIndex(), -1);

    list.SetListIndex(2);
    list.SetListIndex(2);
    EXPECT_EQ(log, QStringList({"Click 2"}));
    EXPECT_EQ(errorNumberOf([&] { list.SetListIndex(3); }), ErrInvalidPropertyValue);

    // Removing an item and clearing the list fire no Click, so the log still holds only the one
    // from SetListIndex(2).
    list.RemoveItem(0);
    list.Clear();
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(log, QStringList({"Click 2"}));
}

// Qt makes the first row current when an item view gets the focus; the list must not.
TEST_F(CodeSetEvents, ListBoxGettingTheFocusSelectsNothing)
{
    TextBox text(Window());
    ListBox list(Window());
    list.Widget()->move(0, 40);
    list.AddItem(QStringLiteral("one"));
    list.AddItem(QStringLiteral("two"));
    list.Click = [&] { log << "Click"; };
    // The window is shown and active first so that the Tab from the text box can move the focus
    // into the list; the test asserts that it did before checking that no row was selected.
    ShowActive();
    text.SetFocus();
    QTest::keyClick(text.Widget(), Qt::Key_Tab);
    DoEvents();
    ASSERT_TRUE(list.HasFocus());
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(log.isEmpty());
}

} // namespace
