/*
 * Shows an exception's text in the platform's error box, titled with the program's file name.
 */
#include "controls/guard.h"

#include "catalog/errors.h"
#include "platform/services.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace controls {

QString ApplicationTitle()
{
    // Only the last suffix is dropped: tool.v2.exe gives tool.v2.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

void ShowStandardError(const std::exception& error)
{
    const std::string message = catalog::WithFinalPeriod(error.what());
    platform::services().dialogs->ErrorBox(ApplicationTitle(), QString::fromStdString(message));
}

} // namespace controls
