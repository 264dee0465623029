// Files dropped on the main window: the first one is opened as Open does.
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "shell/main_window.h"

namespace kwe {

namespace {

// The file a drop brings: its first URL when that names a local file (not
// a folder), else nothing.
QString droppedFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return {};
    const QString path = urls.first().toLocalFile();
    if (path.isEmpty() || QFileInfo(path).isDir())
        return {};
    return path;
}

// Takes a drag or a drop of a file as a copy, whatever the source proposes:
// a source told that its file was moved deletes it. A source that offers no
// copy (only a move) is refused: the answer can name only an action the
// source offers, so any acceptance would be its move. The file opens once
// the drop is over, so that a message of the Open does not keep the program
// it came from waiting for the drop's end.
void takeFileDrop(Form11 &window, QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty() || !(event->possibleActions() & Qt::CopyAction)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (event->type() == QEvent::Drop)
        QTimer::singleShot(0, &window, [&window, path] { window.openFile(path); });
}

// A text field takes dropped text as typing; a dropped file goes to the
// window instead, so that its path never becomes the field's text.
class FileDropsToWindow : public QObject
{
public:
    explicit FileDropsToWindow(Form11 &window) : QObject(&window), window_(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;
        auto *drop = static_cast<QDropEvent *>(event);
        if (droppedFile(drop->mimeData()).isEmpty())
            return false;
        takeFileDrop(window_, drop);
        return true;
    }

private:
    Form11 &window_;
};

} // namespace

void Form11::acceptFileDrops()
{
    setAcceptDrops(true);
    auto *toWindow = new FileDropsToWindow(*this);
    for (QLineEdit *field : findChildren<QLineEdit *>())
        field->installEventFilter(toWindow);
}

void Form11::dragEnterEvent(QDragEnterEvent *event)
{
    takeFileDrop(*this, event);
}

void Form11::dragMoveEvent(QDragMoveEvent *event)
{
    takeFileDrop(*this, event);
}

void Form11::dropEvent(QDropEvent *event)
{
    takeFileDrop(*this, event);
}

} // namespace kwe
