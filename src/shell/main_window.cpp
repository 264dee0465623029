#include "shell/main_window.h"

#include <algorithm>
#include <limits>

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollBar>

#include "document/document.h"
#include "file/file_commands.h"
#include "map/map_tools.h"
#include "model/common.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/drawing_surface.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

namespace {

// Client area of the main window, and its designed place on the screen.
constexpr int kClientWidth = 10680;
constexpr int kClientHeight = 7080;
constexpr int kDesignedLeft = 2325;
constexpr int kDesignedTop = 2280;

// The status label's own tooltip, which a note's detail stands in for.
const QString kStatusToolTip = QStringLiteral("「難易度」をダブルクリックすると…？");

// "難易度　" followed by "★" once for each of 1..difficulty.
QString difficultyCaption(int difficulty)
{
    QString caption = QStringLiteral("難易度　");
    for (int i = 1; i <= difficulty; ++i)
        caption += QStringLiteral("★");
    return caption;
}

} // namespace

Form11::Form11(Document &document, EditorState &state, FileCommands &fileCommands, Dialogs &dialogs)
    : QMainWindow(nullptr), document_(document), state_(state), fileCommands_(fileCommands), dialogs_(dialogs)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(gothicFont(9));
    createControls();
    createMenus();
    connectHandlers();
    // A single fixed border: the window keeps the size of its client area.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    acceptFileDrops();
    move(twipsToPixels(kDesignedLeft), twipsToPixels(kDesignedTop));
}

Form11::~Form11()
{
    // Focus moves while the window's children are destroyed, when the window
    // itself is no longer one.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

void Form11::keepTyping()
{
    if (!typing_ || !typing_->isOpen())
        typing_.emplace(document_);
}

void Form11::createControls()
{
    clientArea = new DrawingSurface(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight), this);
    clientArea->canvas().fillBox(0, 0, clientArea->width() - 1, clientArea->height() - 1,
                                 palette().color(QPalette::Window).rgb());
    setCentralWidget(clientArea);
    QWidget *area = clientArea;

    Label1 = new Label(QStringLiteral("Ｑ？"), area);
    placeControl(Label1, 240, 300, 855, 255);
    QFont questionFont = fixedSysFont(13.5);
    questionFont.setBold(true);
    Label1->setFont(questionFont);
    Label1->setToolTip(QStringLiteral("クリックすると問題選択できます"));

    HScroll1 = new QScrollBar(Qt::Horizontal, area);
    placeControl(HScroll1, 120, 600, 975, 255);
    HScroll1->setRange(1, 10);
    HScroll1->setValue(1);

    Label2 = new Label(QStringLiteral("タイトル"), area);
    placeControl(Label2, 1320, 300, 975, 255);

    Text1 = new QLineEdit(QStringLiteral("Text1"), area);
    placeControl(Text1, 2520, 240, 5895, 270);
    Text1->setFont(proportionalGothicFont(9));
    Text1->setMaxLength(std::numeric_limits<int>::max()); // any title a file can hold

    Label3 = new Label(QStringLiteral("クリア条件　"), area);
    placeControl(Label3, 1320, 660, 975, 255);

    Combo1 = new QComboBox(area);
    placeControl(Combo1, 2520, 600, 2415, 300);
    Combo1->setFont(proportionalGothicFont(9));

    Label6 = new Label(QStringLiteral("制限ターン数(0:無限)"), area);
    placeControl(Label6, 5160, 660, 1932, 252);

    Text2 = new QLineEdit(QStringLiteral("Text2"), area);
    placeControl(Text2, 7200, 600, 615, 270);
    Text2->setValidator(new Int16Validator(Text2));

    Label4 = new Label(QStringLiteral("難易度"), area);
    placeControl(Label4, 8160, 660, 1815, 255);

    VScroll1 = new QScrollBar(Qt::Vertical, area);
    placeControl(VScroll1, 10200, 600, 255, 255);
    VScroll1->setRange(1, 5);
    VScroll1->setValue(1);

    // The two scroll bars step as the classic control does: a trough click
    // moves by one, and a drag of the selector changes the question once,
    // when the thumb is released, not at every question it passes.
    HScroll1->setTracking(false);
    HScroll1->setPageStep(1);
    VScroll1->setPageStep(1);
    // A wheel notch over a header control changed the question, the
    // difficulty or the clear condition by accident.
    for (QWidget *control : std::initializer_list<QWidget *>{HScroll1, VScroll1, Combo1})
        ignoreWheel(control);

    // The rule along the top edge of the client area.
    clientArea->canvas().drawLine(0, 0, clientArea->width() - 1, 0, palette().color(QPalette::Midlight).rgb());

    struct ToolButton {
        OptionButton *&button;
        MapTool tool;
        const char *caption;
        int top;
        int height;
        const char *tooltip;
    };
    const ToolButton toolButtons[] = {
        {Option1, MapTool::MapParts, "マップパーツ", 1080, 255, "ダブルクリックするとウィンドウを表示します"},
        {Option2, MapTool::Rooms, "部屋", 1440, 375, "ダブルクリックするとウィンドウを表示します"},
        {Option3, MapTool::Monsters, "モンスター", 1920, 255, nullptr},
        {Option4, MapTool::Items, "アイテム", 2280, 375, nullptr},
        {Option5, MapTool::Traps, "ワナ", 2760, 255, nullptr},
        {Option6, MapTool::Stairs, "階段", 3120, 375, "ダブルクリックすると階段を消します"},
        {Option7, MapTool::Player, "プレイヤー", 3600, 375, "ダブルクリックすると最大HPを設定できます"},
    };
    tools = new QButtonGroup(this);
    for (const ToolButton &tool : toolButtons) {
        tool.button = new OptionButton(QString::fromUtf8(tool.caption), area);
        placeControl(tool.button, 9000, tool.top, 1455, tool.height);
        tool.button->setFont(proportionalGothicFont(9));
        if (tool.tooltip)
            tool.button->setToolTip(QString::fromUtf8(tool.tooltip));
        tools->addButton(tool.button, static_cast<int>(tool.tool));
    }

    Label5 = new Label(QString(), area);
    placeControl(Label5, 9000, 4440, 735, 255);
    Label5->setBackColor(QColor(192, 192, 255));
    Label5->setFont(proportionalGothicFont(9));
    Label5->setToolTip(kStatusToolTip);

    // Over the client area's own pixels there, which it covers.
    Picture1 = new DrawingSurface(
        *clientArea, QRect(twipsToPixels(150), twipsToPixels(1110), twipsToPixels(8640), twipsToPixels(5760)));
    Picture1->setFont(fixedSysFont(13.5));
    // A press on the map ends typing in a header field, so that the Edit
    // menu's shortcuts then act on the set.
    Picture1->setFocusPolicy(Qt::ClickFocus);
}

void Form11::createMenus()
{
    auto item = [this](QMenu *menu, const char *name, const char *caption) {
        QAction *action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *action = menu->addSeparator();
        action->setObjectName(QString::fromUtf8(name));
        return action;
    };

    mnuFile = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuNewFile = item(mnuFile, "mnuNewFile", "新規作成(&N)");
    mnuNewFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuLoadFile = item(mnuFile, "mnuLoadFile", "開く(&O)...");
    mnuLoadFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuSaveFile = item(mnuFile, "mnuSaveFile", "保存(&S)");
    mnuSaveFile->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuSaveAs = item(mnuFile, "mnuSaveAs", "名前を付けて保存(&A)...");
    mnuSep1 = separator(mnuFile, "mnuSep1");
    mnuExit = item(mnuFile, "mnuExit", "終了(&X)");

    mnuEdit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    // A text field with the focus takes these keys for its own typing first.
    mnuUndo = item(mnuEdit, "mnuUndo", "元に戻す(&U)");
    mnuUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuRedo = item(mnuEdit, "mnuRedo", "やり直し(&R)");
    mnuRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    mnuSepUndo = separator(mnuEdit, "mnuSepUndo");
    mnuShift = mnuEdit->addMenu(QStringLiteral("シフト(&S)"));
    mnuShift->setObjectName(QStringLiteral("mnuShift"));
    mnuShiftUp = item(mnuShift, "mnuShiftUp", "上(&U)");
    mnuShiftDown = item(mnuShift, "mnuShiftDown", "下(&D)");
    mnuShiftLeft = item(mnuShift, "mnuShiftLeft", "左(&L)");
    mnuShiftRight = item(mnuShift, "mnuShiftRight", "右(&R)");
    mnuSep2 = separator(mnuEdit, "mnuSep2");
    mnuGrid = item(mnuEdit, "mnuGrid", "グリッド(&G)");
    mnuGrid->setCheckable(true);
    mnuSep1a = separator(mnuEdit, "mnuSep1a");
    mnuSelQ = item(mnuEdit, "mnuSelQ", "問題選択(&Q)...");
    mnuSep3 = separator(mnuEdit, "mnuSep3");
    mnuSendQ = item(mnuEdit, "mnuSendQ", "転送(&T)...");
    mnuCallQ = item(mnuEdit, "mnuCallQ", "呼び出し(&C)...");
    mnuSep4 = separator(mnuEdit, "mnuSep4");
    mnuClear = item(mnuEdit, "mnuClear", "この問題の初期化(&N)");
    mnuSepCheck = separator(mnuEdit, "mnuSepCheck");
    mnuCheck = item(mnuEdit, "mnuCheck", "問題のチェック(&K)...");

    createViewMenu();

    mnuHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuVersion = item(mnuHelp, "mnuVersion", "バージョン情報(&A)");
}

void Form11::connectHandlers()
{
    connect(Label1, &Label::Click, this, &Form11::SelectQuestion);
    connect(mnuSelQ, &QAction::triggered, this, &Form11::SelectQuestion);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form11::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form11::VScroll1_Change);
    connect(Label4, &Label::DblClick, this, &Form11::Label4_DblClick);
    connect(mnuSendQ, &QAction::triggered, this, &Form11::mnuSendQ_Click);
    connect(mnuCallQ, &QAction::triggered, this, &Form11::mnuCallQ_Click);
    connect(mnuClear, &QAction::triggered, this, &Form11::mnuClear_Click);
    // Every change of the check mark, the program's too, switches the grid.
    connect(mnuGrid, &QAction::toggled, this, &Form11::mnuGrid_Click);
    connect(mnuUndo, &QAction::triggered, this, &Form11::mnuUndo_Click);
    connect(mnuRedo, &QAction::triggered, this, &Form11::mnuRedo_Click);
    connect(mnuVersion, &QAction::triggered, this, &Form11::aboutRequested);
    connect(mnuCheck, &QAction::triggered, this, &Form11::checkRequested);
    connect(mnuExit, &QAction::triggered, this, &Form11::close);

    // The tool buttons write the chosen tool into the editor's state, and
    // show the tool it holds.
    connect(tools, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            state_.setTool(static_cast<MapTool>(id));
    });
    connect(&state_, &EditorState::toolChanged, this, [this](MapTool tool) {
        if (QAbstractButton *button = tools->button(static_cast<int>(tool))) {
            button->setChecked(true);
            return;
        }
        // A tool no button chooses (the selection tool): none is checked,
        // and a click on any of them, the last one too, chooses its tool.
        if (QAbstractButton *checked = tools->checkedButton()) {
            tools->setExclusive(false);
            checked->setChecked(false);
            tools->setExclusive(true);
        }
    });
    connect(&state_, &EditorState::gridChanged, mnuGrid, &QAction::setChecked);
    for (QAbstractButton *button : tools->buttons())
        connect(static_cast<OptionButton *>(button), &OptionButton::DblClick, this,
                [this, button] { emit toolDoubleClicked(static_cast<MapTool>(tools->id(button))); });

    connect(mnuShiftUp, &QAction::triggered, this, [this] { emit shiftRequested(0, -1); });
    connect(mnuShiftDown, &QAction::triggered, this, [this] { emit shiftRequested(0, 1); });
    connect(mnuShiftLeft, &QAction::triggered, this, [this] { emit shiftRequested(-1, 0); });
    connect(mnuShiftRight, &QAction::triggered, this, [this] { emit shiftRequested(1, 0); });

    connect(mnuNewFile, &QAction::triggered, this, &Form11::mnuNewFile_Click);
    connect(mnuLoadFile, &QAction::triggered, this, &Form11::mnuLoadFile_Click);
    connect(mnuSaveFile, &QAction::triggered, this, &Form11::mnuSaveFile_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &Form11::SaveAs);

    // The header fields write every change of their contents into the
    // question, as the user types or chooses; the texts the question itself
    // puts there are not written back.
    Document &d = document_;
    connect(Text1, &QLineEdit::textChanged, this, [this, &d](const QString &text) {
        if (showingHeader_)
            return;
        const QScopedValueRollback editing(editingHeader_, true);
        keepTyping();
        d.setTitle(text.toStdU16String());
    });
    connect(Combo1, &QComboBox::currentIndexChanged, this, [this, &d](int index) {
        if (!showingHeader_)
            d.setClearCondition(static_cast<int16_t>(index));
    });
    connect(Text2, &QLineEdit::textChanged, this, [this, &d](const QString &text) {
        if (showingHeader_)
            return;
        // The field admits only whole 16-bit numbers; what is left while
        // typing (empty, a lone "-") counts as no limit.
        const QScopedValueRollback editing(editingHeader_, true);
        keepTyping();
        d.setTurnLimit(strictInt16(text.toStdU16String()).value_or(0));
    });
    connect(&d, &Document::headerChanged, this, &Form11::showHeader);
    connect(&d, &Document::currentQuestionChanged, this, &Form11::showCurrentQuestion);

    // Typing in the title or the turn limit is one step until the field
    // loses the focus or takes Return.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *) {
        if (old == Text1 || old == Text2)
            typing_.reset();
    });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { typing_.reset(); });
    connect(Text2, &QLineEdit::returnPressed, this, [this] { typing_.reset(); });

    // Every push, merge, undo, redo and clear moves or reports the index.
    connect(&d.history(), &QUndoStack::indexChanged, this, &Form11::showHistory);
    showHistory();
}

void Form11::showEmptySet()
{
    fileCommands_.makeUntitled();
    setWindowTitle(QStringLiteral("ＫＷＥ - 名称未設定"));

    drawMapFrame();
    const Catalogues &catalogues = document_.catalogues();
    Combo1->addItem(qs(catalogues.ClearConditions[0]));
    Combo1->addItem(qs(catalogues.ClearConditions[1]));
    Option1->setChecked(true);

    // Every question of the set starts as the same empty question.
    document_.startWithEmptySet();
    VScroll1->setValue(document_.question().Difficulty);
    Label4->setText(difficultyCaption(document_.question().Difficulty));
}

void Form11::drawMapFrame()
{
    const int L = Picture1->x(), T = Picture1->y(), W = Picture1->width(), H = Picture1->height();
    const QRgb dark = palette().color(QPalette::Shadow).rgb();
    const QRgb light = palette().color(QPalette::Midlight).rgb();
    const QRgb red = qRgb(255, 0, 0);
    Canvas &s = clientArea->canvas();
    s.fillBox(L - 2, T - 2, L + W + 1, T - 1, dark);
    s.fillBox(L - 2, T - 2, L - 1, T + H + 1, dark);
    s.fillBox(L - 2, T + H + 1, L + W + 1, T + H + 2, light);
    s.fillBox(L + W + 1, T - 2, L + W + 2, T + H + 1, light);
    s.drawLine(L + W / 2, T - 10, L + W / 2, T - 2, red);
    s.drawLine(L + W / 2, T + H + 2, L + W / 2, T + H + 10, red);
    s.drawLine(L - 10, T + H / 2, L - 2, T + H / 2, red);
    s.drawLine(L + W + 2, T + H / 2, L + W + 10, T + H / 2, red);
}

void Form11::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first display brings the first resize notification.
    if (!shownOnce_) {
        shownOnce_ = true;
        emit resized();
    }
}

void Form11::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Minimize and restore are the only resizes this fixed window sees.
        emit resized();
        break;
    case QEvent::ActivationChange:
        if (isActiveWindow())
            emit activated();
        break;
    default:
        break;
    }
}

void Form11::closeEvent(QCloseEvent *event)
{
    int16_t cancel = 0;
    ConfirmExit(cancel);
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void Form11::ConfirmExit(int16_t &cancel)
{
    const MessageAnswer answer = dialogs_.message(this, QStringLiteral("ＫＷＥを終了します。"),
                                                  MessageButtons::OkCancel, QStringLiteral("終了"));
    if (answer != MessageAnswer::Ok) {
        cancel = 1;
        return;
    }
    cancel = 0;
    emit exitConfirmed();
}

void Form11::mnuGrid_Click()
{
    Hourglass hourglass;
    // The item has already flipped its check mark when this runs; the map
    // follows the state.
    state_.setGrid(mnuGrid->isChecked());
}

void Form11::showHeader(int fields)
{
    // The field being typed in already shows what it wrote.
    if (editingHeader_)
        return;
    const Question &q = document_.question();
    const Catalogues &cat = document_.catalogues();
    const QScopedValueRollback showing(showingHeader_, true);
    if (fields & TitleField)
        Text1->setText(qs(q.Title));
    if (fields & ClearConditionField) {
        // A condition without an entry (read from a file) shows no selection.
        const bool known = q.ClearCondition == 0 || q.ClearCondition == 1;
        Combo1->setCurrentIndex(known ? Combo1->findText(qs(cat.ClearConditions[static_cast<size_t>(q.ClearCondition)]),
                                                         Qt::MatchExactly | Qt::MatchCaseSensitive)
                                      : -1);
    }
    if (fields & TurnLimitField)
        Text2->setText(qs(formatPlain(q.TurnLimit)));
    if (fields & DifficultyField)
        Label4->setText(difficultyCaption(q.Difficulty));
}

void Form11::showCurrentQuestion(int slot)
{
    {
        // The selector follows the document; moving it here is no switch.
        const QSignalBlocker blocker(HScroll1);
        HScroll1->setValue(slot + 1);
    }
    Label1->setText(QStringLiteral("Ｑ") + qs(formatSigned(slot + 1)));
}

void Form11::showPointerCell(int x, int y)
{
    if (statusNoteShown_) {
        Label5->setToolTip(kStatusToolTip);
        statusNoteShown_ = false;
    }
    Label5->setText(MapTools::cellCaption(x, y));
}

void Form11::showStatusNote(const QString &note, const QString &detail)
{
    Label5->setText(note);
    Label5->setToolTip(detail);
    statusNoteShown_ = true;
}

void Form11::showFinding(int question, std::optional<Cell> cell)
{
    // The selector switches as it does when the user moves it; it raises
    // nothing when it already shows the question.
    HScroll1->setValue(question);
    if (!cell)
        return;
    showPointerCell(cell->x, cell->y);
    const int side = cellPixels_;
    Picture1->outlineForAMoment(QRect((cell->x - 1) * side, (cell->y - 1) * side, side, side),
                                findingOutlineMilliseconds_);
}

} // namespace kwe
