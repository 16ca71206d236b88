#pragma once
// Starts the whole program in a temporary program folder with its own settings, with message
// boxes and file dialogs scripted, and takes it down again after each test.
#include "codeplug/codeplug_image.h"
#include "support/image_builders.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses the splash form's OK button, with `command` as the command line.
    void StartProgram(const QString& command = {});
    // Unloads every form that is still loaded, without prompts.
    static void CloseProgram();

    QString ProgramDir() const { return dir_.path(); }
    QString ProgramFile(const QString& name) const;
    // Writes a file in the program folder and returns its path.
    QString WriteProgramFile(const QString& name, const QByteArray& content) const;
    static QByteArray ReadFile(const QString& path);

private:
    QTemporaryDir dir_;
    // A pseudo-terminal that every Com port opens unless a test points one elsewhere, so the
    // start-up finds a port as it would beside a connected cable.
    int ptyMaster_ = -1;
};

// The prompts of every message box shown so far, in order.
QStringList ShownPrompts();
