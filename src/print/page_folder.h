#pragma once
// The private folder a preview's page images go into: "ostrelo-preview-<pid>-XXXXXX" under TEMP
// (when TEMP names a folder), else under the system's temporary folder. The process id in the
// name tells whose folder it is, so a later run can clear what a killed run left behind.
#include <QString>
#include <memory>

class QTemporaryDir;

// A new page folder for a document of this process (RuntimeError ErrPathNotFound when none can
// be made). Leftover folders of processes that are gone are removed first.
std::shared_ptr<QTemporaryDir> NewPageFolder();

// The folder page folders are made in.
QString PageFolderBase();

// Removes under `base` every page folder whose owning process no longer runs: its page images
// ("PPview<n>.bmp"), then the folder itself when that left it empty. Folders of running
// processes, other names and any other file are left alone.
void RemoveLeftoverPageFolders(const QString& base);
