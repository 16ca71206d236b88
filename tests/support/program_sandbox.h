#pragma once
// The whole program in a sandbox, for tools that drive it without GoogleTest (the monkey): a
// temporary program folder with its own settings and XDG folders, every Com port on one simulated
// radio answering fast, the link at an eighth of its waits, message boxes and file dialogs
// scripted. Start() shows the splash; Stop() unloads every form without prompts.
#include "codeplug/codeplug_image.h"
#include "radio_sim.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class ProgramSandbox {
public:
    ProgramSandbox();
    ~ProgramSandbox();
    ProgramSandbox(const ProgramSandbox&) = delete;
    ProgramSandbox& operator=(const ProgramSandbox&) = delete;

    bool Valid() const { return dir_.isValid(); }
    // Clears the program's globals and shows the splash form, as the program's main() does.
    void ShowSplash();
    // Unloads every form that is still loaded, without prompts, and lets the deletions run. Only
    // where no handler of the program is on the stack: the deletions run at once.
    static void Stop();
    // Unloads every form that is still loaded, without prompts (which ends the modal loops the
    // program waits in), and leaves their deletion to the event loop, after every handler still on
    // the stack has returned. For a walk that ends inside a modal loop.
    static void Unload();
    // Whether any of the program's forms is still loaded.
    static bool Running();

    QString ProgramFile(const QString& name) const;
    // Writes a file in the program folder and returns its path.
    QString WriteProgramFile(const QString& name, const QByteArray& content) const;
    radio_sim::RadioSim& Radio() { return *radio_; }

private:
    QTemporaryDir dir_;
    std::unique_ptr<radio_sim::RadioSim> radio_;
};
