#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace kwe {

class Label;

// The about window; during start-up it doubles as the splash window.
class Form00 : public QDialog
{
    Q_OBJECT
public:
    explicit Form00(QWidget *parent = nullptr);

    // Short enough to cut off the OK button, captioned with the product name.
    void setSplashMode();
    void setAboutMode();

    QLabel *Image1 = nullptr;
    Label *Label1 = nullptr;
    Label *Label2 = nullptr;
    QPushButton *Command1 = nullptr;

private:
    void setOuterHeight(int twips);
};

// "ＫＷＥ version " followed by the version.
QString versionLine();

} // namespace kwe
