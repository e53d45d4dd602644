// The printer's toolkit side as a whole: the CUPS queues Qt knows, the documents folder, and the
// printer object's device.
#include "PrinterImpl.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

namespace ws {

std::unique_ptr<TWSPrinter> CreatePrinter(TPrinter* Printer) {
    return std::make_unique<TPrinterImpl>(Printer);
}

std::vector<AnsiString> PrinterQueues() {
    std::vector<AnsiString> queues;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        queues.push_back(info.printerName().toStdString());
    return queues;
}

AnsiString DefaultPrinterQueue() {
    return QPrinterInfo::defaultPrinterName().toStdString();
}

AnsiString DocumentsFolder() {
    // Without HOME (a program started by a service or with a cleared environment) Qt takes the
    // root folder for the home; the user's entry in the password database names the real one.
    if (qEnvironmentVariableIsEmpty("HOME")) {
        const passwd* pw = ::getpwuid(::getuid());
        const QString home =
            pw && pw->pw_dir && *pw->pw_dir ? QString::fromLocal8Bit(pw->pw_dir) : QDir::tempPath();
        const QString documents = home + "/Documents";
        return QDir(QFileInfo(documents).isDir() ? documents : home).absolutePath().toStdString();
    }
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = QDir::homePath();
    return QDir(folder).absolutePath().toStdString();
}

void ReleaseWithToolkit(void (*Release)()) {
    if (QCoreApplication::instance()) qAddPostRoutine(Release);
}

} // namespace ws
