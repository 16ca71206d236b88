// The six user-tone boxes through the keyboard and the focus: typing, Enter, leaving, the image
// bytes they write, the words a load shows, and the focus kept in a refused or empty box.
#include "grid_fixture.h"
#include "support/activation.h"
#include "support/real_message_boxes.h"

#include "channels/user_tone_codec.h"
#include "channels/user_tones.h"
#include "link/frm_program.h"
#include "link/link_state.h"
#include "mainwindow/mdi_form_main.h"
#include "platform/text_rules.h"

#include <QLineEdit>
#include <QTabBar>
#include <QWindow>

namespace {

const QString Invalid = QStringLiteral("Invalid Frequency");

class UserToneFieldsTest : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Load(3);
        Editor().sstMain.SetTab(0);
        DoEvents();
        MsgBoxScript::ClearShown();
    }
    static TextBox& Rx(int k) { return Editor().txtTPL_RxFrequency(k); }
    static TextBox& Tx(int k) { return Editor().txtTPL_TxFrequency(k); }
    static void Focus(Control& control)
    {
        control.SetFocus();
        DoEvents();
    }
    static bool Focused(const Control& control) { return QApplication::focusWidget() == control.Widget(); }
    static int Word(int offset) { return gCodeplug[offset] + 256 * gCodeplug[offset + 1]; }
    // Focuses the box, empties it and types `text`.
    static void TypeInto(TextBox& box, const char* text)
    {
        Focus(box);
        box.SetText(QString());
        Type(text);
    }
};

TEST_F(UserToneFieldsTest, EnterFormatsAndEncodesTheBox)
{
    Rx(1).SetText(QStringLiteral("200.0"));
    Rx(2).SetText(QStringLiteral("255.0"));
    TypeInto(Rx(0), "67");
    gDataChanged = false;
    Key(Qt::Key_Return);
    EXPECT_EQ(Rx(0).Text(), QStringLiteral("67.0"));
    EXPECT_EQ(gCodeplug[208], 0x9E);
    EXPECT_EQ(gCodeplug[209], 0x02);
    EXPECT_EQ(gCodeplug[313], 0x7A);
    EXPECT_EQ(gCodeplug[314], 0x04);
    EXPECT_EQ(Word(256), 847); // A of 67.0 Hz
    // Only TPL1's receive flag is set: 200.0 and 255.0 are not below 151.4.
    EXPECT_EQ(gCodeplug[ToneFlagsRx], 0x01);
    EXPECT_EQ(gCodeplug[ToneFlags], 0x01);
    EXPECT_TRUE(Focused(Rx(0)));
    EXPECT_TRUE(gDataChanged);
    EXPECT_TRUE(ShownPrompts().isEmpty());

    TypeInto(Tx(1), "100");
    Key(Qt::Key_Return);
    EXPECT_EQ(Tx(1).Text(), QStringLiteral("100.0"));
    EXPECT_EQ(gCodeplug[216], 0xE8);
    EXPECT_EQ(gCodeplug[217], 0x03);
    const TxToneValues tx = ComputeTxTone(100.0);
    EXPECT_EQ(Word(275 + 5), tx.n);
    EXPECT_EQ(Word(275 + 17), tx.m);
}

TEST_F(UserToneFieldsTest, TwoDecimalsAreStoredAsTheNearestTenth)
{
    // Typed (five characters at most) or pasted whole, then Enter.
    struct Case {
        bool tx;
        int k;
        const char* text;
        bool typed;
        int word;
        const char* shown;
    };
    const Case cases[] = {
        {false, 0, "67.16", true, 672, "67.2"},     {true, 1, "88.51", true, 885, "88.5"},
        {true, 2, "254.99", false, 2550, "255.0"},  {false, 1, "100.04", false, 1000, "100.0"},
        {true, 0, "151.46", false, 1515, "151.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextBox& box = c.tx ? Tx(c.k) : Rx(c.k);
        if (c.typed) {
            TypeInto(box, c.text);
        } else {
            Focus(box);
            box.SetText(QString::fromLatin1(c.text));
        }
        Key(Qt::Key_Return);
        EXPECT_TRUE(ShownPrompts().isEmpty());
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(Word(c.tx ? TxToneWordOffset(c.k) : RxToneWordOffset(c.k)), c.word);
    }
}

TEST_F(UserToneFieldsTest, TypedCharactersAndTextsThatAreRefused)
{
    struct Case {
        const char* typed;
        const char* text; // what the box holds afterwards
        int messages;
    };
    const Case cases[] = {
        {"255", "255", 0},
        {"256", "", 1},    // above 255 at the third key
        {"a", "", 1},      // a letter never reaches the text
        {"1a2", "12", 1},
        {"6 7", "", 1},    // the space passes the key filter, the text is not a number
        {"0000", "", 1},   // the fourth zero
        {"000", "000", 0},
        {"66", "66", 0},   // below 67 is let through while typing
        {"67.0123", "67.01", 0}, // five characters at most
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TypeInto(Rx(1), c.typed);
        EXPECT_EQ(Rx(1).Text(), QString::fromLatin1(c.text));
        EXPECT_EQ(ShownPrompts(), QStringList(c.messages, Invalid));
        MsgBoxScript::ClearShown();
    }
}

TEST_F(UserToneFieldsTest, EnterOnZerosIsRefusedByTheEncoder)
{
    for (const char* zeros : {"0", "00", "000"}) {
        SCOPED_TRACE(zeros);
        TypeInto(Tx(0), zeros);
        const CodeplugBytes image = gCodeplug.Bytes();
        Key(Qt::Key_Return);
        EXPECT_EQ(Tx(0).Text(), QString());
        EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
        EXPECT_EQ(gCodeplug.Bytes(), image);
        EXPECT_TRUE(Focused(Tx(0)));
        MsgBoxScript::ClearShown();
        Tx(0).SetText(QStringLiteral("100.0"));
    }
}

TEST_F(UserToneFieldsTest, LeavingWithATooLowToneRefusesItAndKeepsTheFocus)
{
    TypeInto(Rx(2), "66");
    const CodeplugBytes image = gCodeplug.Bytes();
    Focus(Editor().txtPassword);
    DoEvents();
    EXPECT_EQ(Rx(2).Text(), QString());
    EXPECT_TRUE(Focused(Rx(2)));
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_EQ(MsgBoxScript::Shown()[0].title, QStringLiteral("Ostrelo CPS"));
    EXPECT_EQ(gCodeplug.Bytes(), image);
    EXPECT_EQ(Rx(2).BackColor(), RGB(255, 255, 192)); // the highlight stays

    // A good value, left: formatted, encoded, the colour back to the window's.
    Type("150");
    Focus(Editor().txtPassword);
    EXPECT_EQ(Rx(2).Text(), QStringLiteral("150.0"));
    EXPECT_EQ(Word(212), 1500);
    EXPECT_EQ(Rx(2).BackColor(), vbWindowBackground);
    EXPECT_TRUE(Focused(Editor().txtPassword));
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
}

TEST_F(UserToneFieldsTest, TwoEmptyBoxesDoNotTakeTheFocusFromEachOther)
{
    Rx(0).SetText(QString());
    Tx(2).SetText(QString());
    Focus(Rx(0));
    // Leaving the empty box for the other empty box: one message, the focus back where it was.
    QTest::mouseClick(Tx(2).Edit(), Qt::LeftButton);
    for (int i = 0; i < 5; ++i)
        DoEvents();
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_TRUE(Focused(Rx(0)));
    EXPECT_EQ(Tx(2).BackColor(), vbWindowBackground);

    // Once the first box holds a tone, leaving it for the empty one is fine; leaving that one
    // empty is refused in its turn, once.
    Type("100");
    QTest::mouseClick(Tx(2).Edit(), Qt::LeftButton);
    DoEvents();
    EXPECT_TRUE(Focused(Tx(2)));
    EXPECT_EQ(Rx(0).Text(), QStringLiteral("100.0"));
    Focus(Editor().txtPassword);
    for (int i = 0; i < 5; ++i)
        DoEvents();
    EXPECT_EQ(ShownPrompts(), QStringList(2, Invalid));
    EXPECT_TRUE(Focused(Tx(2)));
}

TEST_F(UserToneFieldsTest, ARefusedBoxLeftByAClickOnTheTabHeaderSaysSoOnce)
{
    TypeInto(Rx(1), "66");
    QTabBar* bar = Editor().sstMain.Widget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(1).center());
    for (int i = 0; i < 5; ++i)
        DoEvents();
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_EQ(Editor().sstMain.Tab(), 0);
    EXPECT_TRUE(Focused(Rx(1)));
    EXPECT_EQ(Rx(1).Text(), QString());
}

// The save refuses an empty box and tells so; leaving that box for the grid's page then says
// nothing more and lets the keys go. A tone typed into another box afterwards is stored when that
// box is left: the refused box no longer takes the keys, so it holds back no other box's value.
TEST_F(UserToneFieldsTest, AToneTypedAfterTheSaveRefusedAnotherBoxIsStored)
{
    QTabBar* bar = Editor().sstMain.Widget()->findChild<QTabBar*>();
    ASSERT_NE(bar, nullptr);
    const auto clickTab = [bar](int tab) {
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        for (int i = 0; i < 5; ++i)
            DoEvents();
    };
    TypeInto(Rx(1), "");
    QTest::mouseClick(MDIFormMain::Get().tbToolBar->ButtonWidget(2), Qt::LeftButton);
    DoEvents();
    ASSERT_EQ(ShownPrompts(), QStringList{Invalid});
    clickTab(1);
    clickTab(0);
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_FALSE(Focused(Rx(1)));

    QTest::mouseClick(Rx(0).Edit(), Qt::LeftButton);
    DoEvents();
    ASSERT_TRUE(Focused(Rx(0)));
    Rx(0).Edit()->selectAll();
    Type("159");
    clickTab(0);
    EXPECT_EQ(Rx(0).Text(), QStringLiteral("159.0"));
    EXPECT_EQ(Word(208), 1590);
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
}

// On a desktop the real message box runs its own event loop, in which the focus notifications
// still waiting run too; a box left twice before its first notification ran says so once.
TEST_F(UserToneFieldsTest, ABoxLeftTwiceBeforeItsNotificationsRanSaysSoOnceInARealBox)
{
    for (const char* typed : {"", "66"}) {
        TypeInto(Rx(1), typed);
        QWidget* box = Rx(1).Widget();
        QWidget* other = Editor().txtPassword.Widget();
        // A click on the tab header: the focus leaves, comes back and leaves again at once.
        other->setFocus();
        box->setFocus();
        other->setFocus();
        int boxes = 0;
        {
            RealMessageBoxes user;
            for (int i = 0; i < 5; ++i) {
                DoEvents();
                QTest::qWait(40);
            }
            boxes = user.Answered();
        }
        EXPECT_EQ(boxes, 1) << "typed '" << typed << "'";
        EXPECT_TRUE(Focused(Rx(1)));
        EXPECT_EQ(Rx(1).Text(), QString());
        Type("100");
        Focus(Editor().txtPassword);
    }
}

TEST_F(UserToneFieldsTest, AnotherWindowTakingTheActivationIsNoLeavingOfTheBox)
{
    // A message box or another window takes the activation from the editor: the box keeps its
    // text unjudged, and is judged when the user really leaves it.
    TypeInto(Rx(2), "66");
    std::unique_ptr<QWindow> other = ActivateAnotherApplication();
    ASSERT_TRUE(other);
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_EQ(Rx(2).Text(), QStringLiteral("66"));
    other->hide();
    ASSERT_TRUE(ComeBackTo(Editor().Widget()->window()));
    Focus(Editor().txtPassword);
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_TRUE(Focused(Rx(2)));
}

// On a desktop the refusal is a real message box; after OK the refused box takes the focus back
// and the box the user had moved to loses it: each box's colour follows its own focus.
TEST_F(UserToneFieldsTest, AfterARealRefusalEachBoxShowsItsOwnFocus)
{
    TypeInto(Rx(0), "66");
    int boxes = 0;
    {
        RealMessageBoxes user;
        QTest::mouseClick(Rx(1).Edit(), Qt::LeftButton);
        for (int i = 0; i < 5; ++i) {
            DoEvents();
            QTest::qWait(40);
        }
        boxes = user.Answered();
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(Focused(Rx(0)));
    EXPECT_EQ(Rx(0).BackColor(), RGB(255, 255, 192));
    EXPECT_EQ(Rx(1).BackColor(), vbWindowBackground);

    // And so on for the rest of the run.
    Type("100");
    Focus(Rx(2));
    EXPECT_EQ(Rx(0).BackColor(), vbWindowBackground);
    EXPECT_EQ(Rx(1).BackColor(), vbWindowBackground);
    EXPECT_EQ(Rx(2).BackColor(), RGB(255, 255, 192));
}

TEST_F(UserToneFieldsTest, LeavingAnEmptyBoxDuringATransfer)
{
    // The box's LostFocus arrives while the programming dialog is open (the dialog holds the
    // activation, so the box is left to the handler directly).
    const auto boxHoldsTheFocus = [] { return Editor().Widget()->window()->focusWidget() == Rx(0).Widget(); };
    Focus(Editor().txtPassword);
    Rx(0).SetText(QString());

    // A write being prepared: the programming dialog is closed, the message shown, the focus given back.
    frmProgram::Get().Show(&MDIFormMain::Get());
    DoEvents();
    gReadSession = false;
    Editor().txtTPL_RxFrequency_LostFocus(0);
    DoEvents();
    EXPECT_EQ(frmProgram::Loaded(), nullptr);
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_TRUE(boxHoldsTheFocus());

    // During a read: no message, and the dialog stays; the focus goes back to the box all the same.
    Focus(Editor().txtPassword);
    MsgBoxScript::ClearShown();
    frmProgram::Get().Show(&MDIFormMain::Get());
    DoEvents();
    gReadSession = true;
    Editor().txtTPL_RxFrequency_LostFocus(0);
    DoEvents();
    gReadSession = false;
    EXPECT_TRUE(ShownPrompts().isEmpty());
    EXPECT_TRUE(frmProgram::IsVisible());
    EXPECT_TRUE(boxHoldsTheFocus());
    frmProgram::Get().Unload();
}

TEST_F(UserToneFieldsTest, KeysMarkTheDataChangedAndTheMouseShowsHelp)
{
    Focus(Rx(0));
    gDataChanged = false;
    Key(Qt::Key_Left);
    EXPECT_TRUE(gDataChanged);
    EXPECT_EQ(Rx(0).Text(), QStringLiteral("120.0"));
    EXPECT_EQ(Rx(0).BackColor(), RGB(255, 255, 192));
    QTest::mouseMove(Tx(1).Edit());
    DoEvents();
    EXPECT_EQ(Editor().sbStatusBar.PanelText(1), QStringLiteral("TPL Frequency : 67 to 255Hz"));
}

TEST_F(UserToneFieldsTest, ShowTplFrequencyShowsStoredWordsAndDefaultsZeroOnes)
{
    for (int k = 0; k < 3; ++k) {
        Rx(k).SetText(QStringLiteral("100.0"));
        Tx(k).SetText(QStringLiteral("100.0"));
    }
    PutBytes(gCodeplug, 208, {0xB0, 0x04});   // TPL1 Rx 1200: 120.0
    PutBytes(gCodeplug, 210, {0x05, 0x00});   // TPL2 Rx 5: .5
    PutBytes(gCodeplug, 212, {0x28, 0x0A});   // TPL3 Rx 2600: refused by the box
    PutBytes(gCodeplug, 214, {0x9E, 0x02});   // TPL1 Tx 67.0
    PutBytes(gCodeplug, 216, {0x00, 0x00});   // TPL2 Tx 0: defaults
    PutBytes(gCodeplug, 218, {0xF6, 0x09});   // TPL3 Tx 255.0
    PutBytes(gCodeplug, 313, {1, 2, 3, 4, 5, 6});
    gCodeplug[ToneFlags] = 0x55;
    ShowTplFrequency();
    EXPECT_EQ(Rx(0).Text(), QStringLiteral("120.0"));
    EXPECT_EQ(Rx(1).Text(), QStringLiteral(".5"));
    EXPECT_EQ(Rx(2).Text(), QString());
    EXPECT_EQ(ShownPrompts(), QStringList{Invalid});
    EXPECT_EQ(Word(212), 2600); // the image keeps the word
    EXPECT_EQ(Tx(0).Text(), QStringLiteral("67.0"));
    EXPECT_EQ(Tx(1).Text(), QStringLiteral("200.0")); // a zero word shows the start-up text
    EXPECT_EQ(Tx(2).Text(), QStringLiteral("255.0"));
    const int defaults[][2] = {{280, 92}, {281, 3}, {286, 92}, {287, 3}, {292, 123}, {293, 4}};
    for (const auto& [offset, value] : defaults)
        EXPECT_EQ(gCodeplug[offset], value) << offset;
    EXPECT_EQ(Word(216), 0);
    EXPECT_EQ(gCodeplug[313], 1); // step words and flags as loaded
    EXPECT_EQ(gCodeplug[ToneFlags], 0x55);
}

TEST_F(UserToneFieldsTest, WriteEncodesAllSixBoxesFirst)
{
    const double tones[6] = {67.0, 100.0, 151.3, 77.0, 200.0, 255.0};
    for (int k = 0; k < 3; ++k) {
        Rx(k).SetText(FormatNumber(tones[k], QStringLiteral("#.0")));
        Tx(k).SetText(FormatNumber(tones[3 + k], QStringLiteral("#.0")));
    }
    frmProgram::Get().SaveUserTones();
    CodeplugImage expected;
    expected.Assign(gCodeplug.Bytes());
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(ToneWord(gCodeplug, false, k), int(tones[k] * 10 + 0.5));
        EXPECT_EQ(ToneWord(gCodeplug, true, k), int(tones[3 + k] * 10 + 0.5));
        StoreRxTone(expected, k, tones[k]);
        StoreTxTone(expected, k, tones[3 + k]);
    }
    EXPECT_EQ(gCodeplug.Bytes(), expected.Bytes());
    EXPECT_EQ(gCodeplug[ToneFlagsRx], 0x01 | 0x04 | 0x10);
    EXPECT_EQ(gCodeplug[ToneFlags], 0x01 | 0x04 | 0x10 | 0x02);
    frmProgram::Get().Unload();
}

} // namespace
