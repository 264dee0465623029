// The least a Qt Widgets program does to put a window on the screen: an
// application and one empty window with a title and a fixed size, given as
// arguments (title, width, height). The start-up benchmark measures the
// editor against it. A fourth argument puts a label with that text in the
// window, to show what drawing text costs.
#include <cstdlib>

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(argv[1]));
    window.setFixedSize(std::atoi(argv[2]), std::atoi(argv[3]));
    if (argc > 4)
        (new QLabel(QString::fromUtf8(argv[4]), &window))->move(10, 10);
    window.show();
    return app.exec();
}
