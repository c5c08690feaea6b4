#pragma once

#include "platform/dialog.h"

// The About box: the program's icon, version and a line about what it does. Its OK button,
// the confirm key, the cancel key and the close box close it.
class CAboutDlg : public CDialog {
  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};
