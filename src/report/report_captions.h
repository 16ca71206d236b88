#pragma once
// The report's title, which both renderers print and a PDF file records as its title, and the
// message shown when the PDF file of a print cannot be written.
#include <QString>

inline const QString ReportTitleText = QStringLiteral("Ostrelo CPS Data Report");

// Names the file and the system's reason; shown with an OK button and the title "Ostrelo CPS".
inline QString PdfNotWrittenMessage(const QString& file, const QString& reason)
{
    return QStringLiteral("The report could not be written to the file\r\n%1\r\n\r\n%2").arg(file, reason);
}
