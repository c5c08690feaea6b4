// A manual viewer, not a test: shows one dialog so a person can look at it, e.g. under Xvfb.
//   borvane_show_dialogs about|settings|main
// "main" shows the main window's template with a stand-in picture where the battlefield goes.
#include "app/about/aboutDlg.h"
#include "app/resources/dialogTemplates.h"
#include "app/resources/versionInfo.h"
#include "dialogs/inputdialog.h"
#include "platform/rgbBlock.h"

#include <QApplication>
#include <QPainter>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int fieldWidth = 752;
constexpr int fieldHeight = 442;

class CMainWindowPreview : public CDialog {
  public:
    CMainWindowPreview() : CDialog(mainWindowTemplate), pixels(3 * fieldWidth * fieldHeight) {
        // Green stripes with a one-pixel red border, so the picture's edges can be checked.
        for (int y = 0; y < fieldHeight; ++y) {
            for (int x = 0; x < fieldWidth; ++x) {
                std::uint8_t* pixel = &pixels[3 * (y * fieldWidth + x)];
                const bool edge = x == 0 || y == 0 || x == fieldWidth - 1 || y == fieldHeight - 1;
                pixel[0] = edge ? 255 : 40;
                pixel[1] = edge ? 0 : ((x / 16 + y / 16) % 2 == 0 ? 150 : 120);
                pixel[2] = edge ? 0 : 40;
            }
        }
    }

  protected:
    void onPaintRequest(QPainter& painter) override {
        drawRgbBlock(painter, 10, 165, fieldWidth, fieldHeight,
                     {pixels.data(), fieldWidth, fieldHeight}, 0, 0);
    }

  private:
    std::vector<std::uint8_t> pixels;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    setApplicationInfo();
    const char* which = argc > 1 ? argv[1] : "settings";
    DialogResult result = DialogResult::Failed;
    if (std::strcmp(which, "about") == 0) {
        CAboutDlg dialog;
        result = dialog.runModal();
    } else if (std::strcmp(which, "main") == 0) {
        CMainWindowPreview dialog;
        result = dialog.runModal();
    } else {
        CInputDialog dialog;
        result = dialog.runModal();
    }
    std::fprintf(stderr, "result %d\n", static_cast<int>(result));
    return 0;
}
