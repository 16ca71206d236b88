#pragma once
// Real message boxes for a test that needs the window system's own order of events around a box
// (activation lent and returned): while an instance lives, MsgBox shows a real QMessageBox and a
// user presses its OK a few milliseconds after it comes up. The scripted answers are back when
// the instance goes.
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

class RealMessageBoxes {
public:
    RealMessageBoxes() : scripted_(MsgBoxScript::Active())
    {
        MsgBoxScript::Stop();
        QObject::connect(&answer_, &QTimer::timeout, [this] {
            if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ++answered_;
                shown->button(QMessageBox::Ok)->click();
            }
        });
        answer_.start(30);
    }
    ~RealMessageBoxes()
    {
        answer_.stop();
        if (scripted_)
            MsgBoxScript::Start();
    }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

    // The boxes shown and answered so far.
    int Answered() const { return answered_; }

private:
    bool scripted_;
    int answered_ = 0;
    QTimer answer_;
};
