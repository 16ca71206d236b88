// Every caption a user reads on the windows of the program fits the control that shows it.
#include "settings_fixture.h"

#include "mainwindow/frm_about.h"
#include "mainwindow/mdi_form_main.h"
#include "mainwindow/other_forms.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace {

// The names and texts of the visible one-line captions under `root` that their control cuts off.
QStringList ClippedCaptions(QWidget* root)
{
    QStringList clipped;
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->wordWrap() || label->text().contains(QLatin1Char('\n')))
            continue;
        const int need = label->fontMetrics().horizontalAdvance(label->text());
        if (need > label->contentsRect().width())
            clipped << label->objectName() + QStringLiteral(": ") + label->text();
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        // Tool-bar buttons show their pictures only.
        if (!button->isVisible() || button->text().isEmpty() || qobject_cast<QToolButton*>(button))
            continue;
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        int need = button->fontMetrics().horizontalAdvance(text);
        if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))
            need += button->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        else
            need += 8; // the button's frame and a little room either side
        if (need > button->width())
            clipped << button->objectName() + QStringLiteral(": ") + text;
    }
    return clipped;
}

class ReadableTextsTest : public SettingsTest {};

TEST_F(ReadableTextsTest, TheAboutBoxShowsEveryCaptionWhole)
{
    MDIFormMain::Get().mnuHelpAbout->Trigger();
    ASSERT_NE(frmAbout::Loaded(), nullptr);
    EXPECT_EQ(ClippedCaptions(frmAbout::Loaded()->Widget()).join(QLatin1Char('|')).toStdString(), "");
    frmAbout::Loaded()->Command1.Press();
    DoEvents();
}

TEST_F(ReadableTextsTest, TheEditorShowsEveryCaptionWholeOnBothTabs)
{
    OpenWith([](CodeplugBytes& b) { b[OptionFlags] = 0x06; b[220] = 1; });
    for (int tab : {0, 1}) {
        Editor().sstMain.SetTab(tab);
        DoEvents();
        EXPECT_EQ(ClippedCaptions(MDIFormMain::Get().Widget()).join(QLatin1Char('|')).toStdString(), "") << "tab " << tab;
    }
}

} // namespace
