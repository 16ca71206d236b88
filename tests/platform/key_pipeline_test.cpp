// Keys: KeyDown with the virtual-key code, then KeyPress (which may replace or swallow the
// character), then the text changes and Change fires.
#include "gui_fixture.h"

#include "platform/controls.h"

#include <QLineEdit>

namespace {

class KeyPipeline : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        text = std::make_unique<TextBox>(Window());
        // Logs the code and the Shift mask as received, so each test can check both.
        text->KeyDown = [this](int& KeyCode, int Shift) { log << QStringLiteral("KeyDown %1 %2").arg(KeyCode).arg(Shift); };
        text->KeyPress = [this](int& KeyAscii) {
            log << QStringLiteral("KeyPress %1").arg(KeyAscii);
            // The lambda calls the replacement member on each key, so a test that assigns a new
            // one before typing changes what is inserted.
            KeyAscii = replacement(KeyAscii);
        };
        // Text() is read inside the handler, so the log shows the text after the change.
        text->Change = [this] { log << "Change " + text->Text(); };
        ShowActive();
        text->SetFocus();
        DoEvents();
    }
    void TearDown() override
    {
        text.reset();
        GuiTest::TearDown();
    }

    std::unique_ptr<TextBox> text;
    std::function<int(int)> replacement = [](int ascii) { return ascii; };
};

TEST_F(KeyPipeline, TypedDigitRunsKeyDownKeyPressThenChange)
{
    QTest::keyClick(text->Widget(), Qt::Key_5);
    // '5' gives code 53 and ascii 53. Shift+A first raises a KeyDown for the Shift key itself (16,
    // mask 1), then 65 with mask 1, and KeyPress gets 65.
    EXPECT_EQ(log, QStringList({"KeyDown 53 0", "KeyPress 53", "Change 5"}));
    log.clear();
    QTest::keyClick(text->Widget(), 'A', Qt::ShiftModifier);
    EXPECT_EQ(log, QStringList({"KeyDown 16 1", "KeyDown 65 1", "KeyPress 65", "Change 5A"}));
}

TEST_F(KeyPipeline, KeyPressZeroSwallowsTheCharacter)
{
    replacement = [](int) { return 0; };
    QTest::keyClick(text->Widget(), Qt::Key_7);
    EXPECT_EQ(text->Text(), "");
    // Returning 0 inserts nothing, so the text stays empty and no Change is raised.
    EXPECT_EQ(log, QStringList({"KeyDown 55 0", "KeyPress 55"}));
}

TEST_F(KeyPipeline, KeyPressReplacementIsInserted)
{
    // Lowercase letters lose 32, so 'a' (97) becomes 'A' (65); digits pass unchanged.
    replacement = [](int ascii) { return ascii >= 'a' && ascii <= 'z' ? ascii - 32 : ascii; };
    QTest::keyClicks(text->Widget(), QStringLiteral("ab1"));
    EXPECT_EQ(text->Text(), "AB1");
    // Each replaced character raises its own Change.
    EXPECT_EQ(log.filter("Change"), QStringList({"Change A", "Change AB", "Change AB1"}));
}

TEST_F(KeyPipeline, KeyDownCodesAreVirtualKeyCodes)
{
    const struct {
        Qt::Key key;
        int code;
        int shift;
    } cases[] = {
        {Qt::Key_Return, 13, 0}, {Qt::Key_Enter, 13, 0},    {Qt::Key_Escape, 27, 0},   {Qt::Key_Left, 37, 0},
        {Qt::Key_Up, 38, 0},     {Qt::Key_Right, 39, 0},    {Qt::Key_Down, 40, 0},     {Qt::Key_Delete, 46, 0},
        {Qt::Key_Control, 17, vbCtrlMask}, {Qt::Key_Backspace, 8, 0}, {Qt::Key_Tab, 9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The focus is given back before each key because Tab moves it away. DoEvents flushes the
        // queued focus events before the log is cleared.
        text->SetFocus();
        DoEvents();
        log.clear();
        QTest::keyClick(text->Widget(), c.key);
        ASSERT_FALSE(log.isEmpty());
        // Only the first entry is checked, since some keys go on to raise KeyPress or Change.
        EXPECT_EQ(log.first(), QStringLiteral("KeyDown %1 %2").arg(c.code).arg(c.shift));
    }
}

TEST_F(KeyPipeline, MaxLengthRefusesExtraCharactersButKeepsALongerText)
{
    text->SetText(QStringLiteral("12345"));
    text->SetMaxLength(3);
    // A limit shorter than the current text keeps the text, but typing at its end is refused.
    EXPECT_EQ(text->Text(), "12345");
    text->SetSelStart(5);
    QTest::keyClick(text->Widget(), Qt::Key_6);
    EXPECT_EQ(text->Text(), "12345");

    text->SetText(QString());
    QTest::keyClicks(text->Widget(), QStringLiteral("6789"));
    // From empty, "6789" keeps the first three characters and refuses the 9.
    EXPECT_EQ(text->Text(), "678");

    // A selection is replaced, so its length counts as free.
    text->SetSelStart(0);
    text->SetSelLength(3);
    QTest::keyClick(text->Widget(), Qt::Key_9);
    // All three characters are selected, so the 9 replaces them and the text becomes "9".
    EXPECT_EQ(text->Text(), "9");
}

TEST_F(KeyPipeline, KeyPressGoesToTheControlThatGotKeyDown)
{
    TextBox other(Window());
    other.KeyPress = [&](int& KeyAscii) { log << QStringLiteral("other KeyPress %1").arg(KeyAscii); };
    other.Widget()->show();
    // KeyDown moves the focus away. The text box's own KeyPress still receives 52, the '4' lands
    // in the text box, and the other box stays empty.
    text->KeyDown = [&](int&, int) { other.SetFocus(); };
    QTest::keyClick(text->Widget(), Qt::Key_4);
    EXPECT_EQ(log, QStringList({"KeyPress 52", "Change 4"}));
    EXPECT_EQ(other.Text(), "");
}

// A masked box shows the character it is given for each character typed, and the text itself
// stays what was typed; an empty mask shows the text.

TEST_F(KeyPipeline, PasswordCharIsWhatTheBoxShowsForEachCharacter)
{
    for (const QString& mask : {QStringLiteral("*"), QStringLiteral("#"), QString()}) {
        text->SetText(QString());
        text->SetPasswordChar(mask);
        QTest::keyClicks(text->Widget(), QStringLiteral("Ab1"));
        EXPECT_EQ(text->Text(), "Ab1");
        // For three typed characters, a mask shows three copies of it and the empty mask shows
        // "Ab1". Text() is the typed text in every case.
        EXPECT_EQ(text->Edit()->displayText(), mask.isEmpty() ? QStringLiteral("Ab1") : mask.repeated(3)) << mask.toStdString();
    }
}

} // namespace
