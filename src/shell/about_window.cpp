/*
 * Builds one fixed-size dialog that serves as both splash and about window. The two mode methods
 * switch it by changing the outer height and the caption, while the controls stay where the
 * constructor put them. The version label starts empty and is filled by setSplashMode;
 * setAboutMode leaves its text as it is.
 */
#include "shell/about_window.h"

#include <QPainter>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/twips.h"

namespace kwe {

namespace {

// Client area in twips, without the frame: 313 by 107 pixels.
constexpr int kClientWidth = 4695;
constexpr int kClientHeight = 1605;

// The program's icon: the product letters on a wall-red tile.
QPixmap programIcon(int side)
{
    QPixmap icon(side, side);
    icon.fill(QColor(160, 0, 0));
    QPainter painter(&icon);
    painter.setPen(Qt::white);
    QFont font = fixedSysFont(12);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("ＫＷ"));
    return icon;
}

} // namespace

QString versionLine()
{
    return QStringLiteral("ＫＷＥ version ") + QStringLiteral("1.00");
}

Form00::Form00(QWidget *parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight));

    Image1 = new QLabel(this);
    placeControl(Image1, 240, 240, 480, 480);
    // The picture and the window's icon are one and the same size.
    const QPixmap icon = programIcon(Image1->width());
    Image1->setPixmap(icon);

    QFont bold = proportionalGothicFont(12);
    bold.setBold(true);
    Label1 = new Label(QString(), this);
    placeControl(Label1, 960, 240, 3255, 255);
    Label1->setFont(bold);
    Label2 = new Label(QStringLiteral("KWE Team"), this);
    placeControl(Label2, 2880, 600, 1455, 255);
    Label2->setFont(bold);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeControl(Command1, 1680, 1080, 1335, 375);
    Command1->setDefault(true);
    // Hiding keeps the dialog and its controls alive, so it can be shown again.
    connect(Command1, &QPushButton::clicked, this, &QDialog::hide);

    // The picture is 480 twips, 32 pixels, so its pixmap is reused; with another picture size the
    // icon is drawn anew at 32.
    setWindowIcon(Image1->width() == 32 ? icon : programIcon(32));
}

void Form00::setOuterHeight(int twips)
{
    // The height given includes the frame, so the estimated frame is taken off to get the client
    // height.
    setFixedHeight(twipsToPixels(twips) - kDialogFrame.height);
}

void Form00::setSplashMode()
{
    // 92 - 27 leaves 65 pixels of client area, and the OK button starts at pixel 72, below the
    // edge.
    setOuterHeight(1380);
    setWindowTitle(QStringLiteral("ＫＷＥ"));
    Label1->setText(versionLine());
}

void Form00::setAboutMode()
{
    // 134 - 27 gives 107 pixels, the full client height again, which brings the button back into
    // view.
    setOuterHeight(2010);
    setWindowTitle(QStringLiteral("ＫＷＥのバージョン情報"));
}

} // namespace kwe
