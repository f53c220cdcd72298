#include "tools/FileChooser.h"

#include <QFileDialog>

FileChooser FileChooser::dialogs()
{
    FileChooser chooser;
    // The tools never overwrite a chosen file (a log backup appends, a picture copy
    // refuses), so the dialog does not ask about replacing one.
    chooser.save = [](const QString& caption, const QString& proposed, const QString& filter) {
        return QFileDialog::getSaveFileName(nullptr, caption, proposed, filter, nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    };
    chooser.open = [](const QString& caption, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(nullptr, caption, folder, filter);
    };
    return chooser;
}
