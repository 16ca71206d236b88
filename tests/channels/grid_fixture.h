#pragma once
// The whole program started offscreen with an image of blank channels in the editor, the grid's
// tab shown and its window active, so keys and clicks reach the grid and its floating editor as
// they reach them for a user.
#include "channel_test_image.h"
#include "support/app_fixture.h"

#include "channels/channel_grid.h"
#include "channels/grid_editing.h"
#include "codeplug/band_plan.h"
#include "codeplug/codeplug_state.h"
#include "mainwindow/editor_lock.h"
#include "mainwindow/frm_main.h"
#include "platform/events.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <array>
#include <functional>

class GridFixture : public AppFixture {
protected:
    using ImageEdit = std::function<void(CodeplugImage&)>;

    void SetUp() override
    {
        AppFixture::SetUp();
        StartProgram();
    }

public:
    static frmMain& Editor() { return frmMain::Get(); }
    static FlexGrid& Grid() { return frmMain::Get().fgChannel; }
    static TextBox& CellEditor() { return frmMain::Get().txtChannelInput; }

protected:
    // Puts an image of blank channels with this model byte (after `edit`) into the unlocked editor
    // and fills and colours the grid as a load does.
    void Load(int modelByte, const ImageEdit& edit = {})
    {
        CodeplugImage image = BlankChannelImage(modelByte);
        if (edit)
            edit(image);
        gCodeplug.Assign(image.Bytes());
        SetBandLimitsCore();
        ApplyChannelCount();
        UnlockEditor();
        Editor().sstMain.SetTab(1);
        FillChannelGrid();
        ColorChannelGrid();
        // The first rows in view, as they stand when the grid is not scrolled: a press is judged a
        // header or channel-number press by where it falls in the grid.
        Grid().Table()->scrollToTop();
        QWidget* window = Grid().Widget()->window();
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        Grid().SetFocus();
        DoEvents();
        gFreqDeleted = 0;
        gSkipLeaveCell = 0;
        gEditCommitted = 1;
        gDataChanged = false;
        MsgBoxScript::ClearShown();
    }

public:
    // Makes (row, col) the grid's current cell, as the arrow keys would.
    static void Go(int row, int col)
    {
        Grid().SetCol(col);
        Grid().SetRow(row);
        DoEvents();
    }

    // Keys go to whichever widget has the focus, then pending events run.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        DoEvents();
    }
    // The Delete key as the X11 keyboard delivers it, with the character 127 as its text.
    static void KeyDelete()
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key_Delete, QString(QChar(127)), Qt::NoModifier);
        DoEvents();
    }
    static void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            QTest::keyClick(target, *c);
            DoEvents();
        }
    }
    static void Click(int row, int col, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(Grid().Table()->viewport(), button, Qt::NoModifier, Grid().CellCentre(row, col));
        DoEvents();
    }

    static QString Cell(int row, int col) { return Grid().TextMatrix(row, col); }
    static bool EditorOpen() { return CellEditor().Visible(); }

    // The three count bytes of one side of channel n.
    static std::array<int, 3> Count(int channel, bool rx = true)
    {
        const int offset = ChannelRecordOffset(channel) + (rx ? 0 : 3);
        return {gCodeplug[offset], gCodeplug[offset + 1], gCodeplug[offset + 2]};
    }
};
