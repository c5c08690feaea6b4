#include "platform/messageBox.h"

#include <QMessageBox>

void showWarning(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(programDisplayName), text,
                    QMessageBox::Ok, parent);
    box.exec();
}
