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

#include "file/file_commands.h"
#include "map/map_painter.h"
#include "map/map_shift.h"
#include "map/map_tools.h"
#include "map/map_view.h"
#include "map/palette_window.h"
#include "model/common.h"
#include "placement/item_dialog.h"
#include "placement/monster_dialog.h"
#include "placement/player_dialog.h"
#include "placement/rooms_window.h"
#include "placement/trap_dialog.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/drawing_surface.h"
#include "platform/text.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "shell/about_window.h"
#include "shell/check_window.h"
#include "shell/editor.h"

namespace kwe {

namespace {

// Client area of the main window, and its designed place on the screen.
constexpr int kClientWidth = 10680;
constexpr int kClientHeight = 7080;
constexpr int kDesignedLeft = 2325;
constexpr int kDesignedTop = 2280;
// How long start-up waits for a window manager to frame a window it shows,
// and how often and how many times it looks whether the frame still moves.
constexpr int kFramingMilliseconds = 1000;
constexpr int kSettlingCheckMilliseconds = 50;
constexpr int kSettlingChecks = 40;

} // namespace

Form11::Form11(Editor &editor) : QMainWindow(nullptr), editor_(editor)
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
    connect(&settlingTimer_, &QTimer::timeout, this, &Form11::followSettlingFrame);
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
        typing_.emplace(editor_.document);
}

void Form11::createControls()
{
    clientArea = new DrawingSurface(twipsToPixels(kClientWidth), twipsToPixels(kClientHeight), this);
    clientArea->fillBox(0, 0, clientArea->width() - 1, clientArea->height() - 1,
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
    clientArea->drawLine(0, 0, clientArea->width() - 1, 0, palette().color(QPalette::Midlight).rgb());

    struct ToolButton {
        OptionButton *&button;
        const char *caption;
        int top;
        int height;
        const char *tooltip;
    };
    const ToolButton toolButtons[] = {
        {Option1, "マップパーツ", 1080, 255, "ダブルクリックするとウィンドウを表示します"},
        {Option2, "部屋", 1440, 375, "ダブルクリックするとウィンドウを表示します"},
        {Option3, "モンスター", 1920, 255, nullptr},
        {Option4, "アイテム", 2280, 375, nullptr},
        {Option5, "ワナ", 2760, 255, nullptr},
        {Option6, "階段", 3120, 375, "ダブルクリックすると階段を消します"},
        {Option7, "プレイヤー", 3600, 375, "ダブルクリックすると最大HPを設定できます"},
    };
    tools = new QButtonGroup(this);
    for (const ToolButton &tool : toolButtons) {
        tool.button = new OptionButton(QString::fromUtf8(tool.caption), area);
        placeControl(tool.button, 9000, tool.top, 1455, tool.height);
        tool.button->setFont(proportionalGothicFont(9));
        if (tool.tooltip)
            tool.button->setToolTip(QString::fromUtf8(tool.tooltip));
        tools->addButton(tool.button);
    }

    Label5 = new Label(QString(), area);
    placeControl(Label5, 9000, 4440, 735, 255);
    Label5->setBackColor(QColor(192, 192, 255));
    Label5->setFont(proportionalGothicFont(9));
    Label5->setToolTip(QStringLiteral("「難易度」をダブルクリックすると…？"));

    Picture1 = new DrawingSurface(twipsToPixels(8640), twipsToPixels(5760), area);
    Picture1->move(twipsToPixels(150), twipsToPixels(1110));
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

    mnuHelp = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuVersion = item(mnuHelp, "mnuVersion", "バージョン情報(&A)");
}

void Form11::connectHandlers()
{
    // The helpers behind these handlers are created after the window, so the
    // handlers look them up when they run.
    Editor &e = editor_;
    connect(Label1, &Label::Click, this, &Form11::SelectQuestion);
    connect(mnuSelQ, &QAction::triggered, this, &Form11::SelectQuestion);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form11::HScroll1_Change);
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form11::VScroll1_Change);
    connect(Label4, &Label::DblClick, this, &Form11::Label4_DblClick);
    connect(mnuSendQ, &QAction::triggered, this, &Form11::mnuSendQ_Click);
    connect(mnuCallQ, &QAction::triggered, this, &Form11::mnuCallQ_Click);
    connect(mnuClear, &QAction::triggered, this, &Form11::mnuClear_Click);
    connect(mnuGrid, &QAction::triggered, this, &Form11::mnuGrid_Click);
    connect(mnuUndo, &QAction::triggered, this, &Form11::mnuUndo_Click);
    connect(mnuRedo, &QAction::triggered, this, &Form11::mnuRedo_Click);
    connect(mnuVersion, &QAction::triggered, this, &Form11::mnuVersion_Click);
    connect(mnuCheck, &QAction::triggered, this, &Form11::mnuCheck_Click);
    connect(mnuExit, &QAction::triggered, this, &Form11::close);

    connect(Picture1, &DrawingSurface::MouseDown, this,
            [&e](int button, double x, double y) { e.mapTools->Picture1_MouseDown(button, x, y); });
    connect(Picture1, &DrawingSurface::MouseMove, this,
            [&e](int buttons, double x, double y) { e.mapTools->Picture1_MouseMove(buttons, x, y); });
    connect(Picture1, &DrawingSurface::MouseUp, this,
            [&e](int button, double x, double y) { e.mapTools->Picture1_MouseUp(button, x, y); });
    connect(Option1, &OptionButton::DblClick, this, [&e] { e.mapTools->Option1_DblClick(); });
    connect(Option2, &OptionButton::DblClick, this, [&e] { e.form13->Option2_DblClick(); });
    connect(Option6, &OptionButton::DblClick, this, [&e] { e.mapTools->Option6_DblClick(); });
    connect(Option7, &OptionButton::DblClick, this, [&e] { e.form17->Option7_DblClick(); });

    connect(mnuShiftUp, &QAction::triggered, this, [&e] { e.mapShift->ShiftMap(0, -1); });
    connect(mnuShiftDown, &QAction::triggered, this, [&e] { e.mapShift->ShiftMap(0, 1); });
    connect(mnuShiftLeft, &QAction::triggered, this, [&e] { e.mapShift->ShiftMap(-1, 0); });
    connect(mnuShiftRight, &QAction::triggered, this, [&e] { e.mapShift->ShiftMap(1, 0); });

    connect(mnuNewFile, &QAction::triggered, this, &Form11::mnuNewFile_Click);
    connect(mnuLoadFile, &QAction::triggered, this, &Form11::mnuLoadFile_Click);
    connect(mnuSaveFile, &QAction::triggered, this, &Form11::mnuSaveFile_Click);
    connect(mnuSaveAs, &QAction::triggered, this, &Form11::SaveAs);

    // The header fields write every change of their contents into the
    // question, as the user types or chooses; the texts the question itself
    // puts there are not written back.
    Document &d = e.document;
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

void Form11::Form_Load()
{
    Editor &e = editor_;
    Document &d = e.document;

    // The about window as a splash while the rest is made; owned by the main
    // window, so that it opens above it.
    e.form00 = std::make_unique<Form00>(this);
    CenterForm(e.form00.get(), kDialogFrame);
    e.form00->setSplashMode();
    e.form00->show();
    // Let the window system map and paint the splash before the slow part.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    e.form00->repaint();

    // The cell side, rounded half to even.
    e.CellPixels = static_cast<int16_t>(roundHalfEven(Picture1->width() / 36.0));
    e.PutE->setCellPixels(e.CellPixels);

    // The catalogues before the windows whose lists come from them.
    d.fillCatalogues();
    e.form12 = std::make_unique<Form12>(this);
    e.form12->Form_Load();
    e.form13 = std::make_unique<Form13>(d, e.dialogs, *this, *e.form12);
    e.form14 = std::make_unique<Form14>(d, e.dialogs, *this);
    e.form14->Form_Load();
    e.form15 = std::make_unique<Form15>(d, e.dialogs, *this);
    e.form15->Form_Load();
    e.form16 = std::make_unique<Form16>(d, e.dialogs, *this);
    e.form16->Form_Load();
    // A placement tool repaints its pressed cell once its dialog has closed.
    const auto repaintCell = [&e](int x, int y) { e.PutE->PutCell(x, y); };
    connect(e.form14.get(), &Form14::repaintRequested, this, repaintCell);
    connect(e.form15.get(), &Form15::repaintRequested, this, repaintCell);
    connect(e.form16.get(), &Form16::repaintRequested, this, repaintCell);
    e.form17 = std::make_unique<Form17>(d, e.dialogs, *this);
    e.form17->Form_Load();
    for (QWidget *window : std::initializer_list<QWidget *>{e.form12.get(), e.form13.get(), e.form14.get(),
                                                            e.form15.get(), e.form16.get(), e.form17.get()})
        fitClientToControls(window);
    e.mapTools = std::make_unique<MapTools>(
        d, *e.form12, *Label5, [this] { return chosenTool(); },
        [&e](MapTool tool, int x, int y) {
            switch (tool) {
            case MapTool::Rooms:
                e.form13->RoomsTool(x, y);
                break;
            case MapTool::Monsters:
                e.form14->MonsterTool(x, y);
                break;
            case MapTool::Items:
                e.form15->ItemTool(x, y);
                break;
            case MapTool::Traps:
                e.form16->TrapTool(x, y);
                break;
            default:
                break;
            }
        });
    e.mapTools->setCellPixels(e.CellPixels);

    // About mode for the rest of the run.
    e.form00->hide();
    e.form00->setAboutMode();

    show();
    // The tool windows go beside the main window's frame, which a window
    // manager adds only once the window is on the screen.
    waitUntilFramed(this, kFramingMilliseconds);
    showToolWindows();
    e.fileCommands->makeUntitled();
    setWindowTitle(QStringLiteral("ＫＷＥ - 名称未設定"));

    drawMapFrame();
    Combo1->addItem(qs(d.catalogues().ClearConditions[0]));
    Combo1->addItem(qs(d.catalogues().ClearConditions[1]));
    Option1->setChecked(true);

    // Every question of the set starts as the same empty question.
    d.startWithEmptySet();
    VScroll1->setValue(d.question().Difficulty);
    Label4->setText(qs(difficultyCaption(d.question().Difficulty)));
}

std::optional<MapTool> Form11::chosenTool() const
{
    const std::pair<OptionButton *, MapTool> buttons[] = {
        {Option1, MapTool::MapParts}, {Option2, MapTool::Rooms}, {Option3, MapTool::Monsters},
        {Option4, MapTool::Items},    {Option5, MapTool::Traps}, {Option6, MapTool::Stairs},
        {Option7, MapTool::Player},
    };
    for (const auto &[button, tool] : buttons)
        if (button->isChecked())
            return tool;
    return std::nullopt;
}

void Form11::drawMapFrame()
{
    const int L = Picture1->x(), T = Picture1->y(), W = Picture1->width(), H = Picture1->height();
    const QRgb dark = palette().color(QPalette::Shadow).rgb();
    const QRgb light = palette().color(QPalette::Midlight).rgb();
    const QRgb red = qRgb(255, 0, 0);
    DrawingSurface &s = *clientArea;
    s.fillBox(L - 2, T - 2, L + W + 1, T - 1, dark);
    s.fillBox(L - 2, T - 2, L - 1, T + H + 1, dark);
    s.fillBox(L - 2, T + H + 1, L + W + 1, T + H + 2, light);
    s.fillBox(L + W + 1, T - 2, L + W + 2, T + H + 1, light);
    s.drawLine(L + W / 2, T - 10, L + W / 2, T - 2, red);
    s.drawLine(L + W / 2, T + H + 2, L + W / 2, T + H + 10, red);
    s.drawLine(L - 10, T + H / 2, L - 2, T + H / 2, red);
    s.drawLine(L + W + 2, T + H / 2, L + W + 10, T + H / 2, red);
}

void Form11::showToolWindows()
{
    Editor &e = editor_;
    const QRect main = outerRect(this, kDialogFrame);
    const auto showTool = [this, &main](QWidget *window, bool &beside, auto placeBeside) {
        beside = outerRect(window, kToolWindowFrame).intersects(main);
        if (beside)
            placeBeside();
        else
            moveOntoScreen(window, window->frameGeometry().topLeft(), kToolWindowFrame, *this);
        window->showNormal();
    };
    showTool(e.form12.get(), paletteBeside_, [&e] { e.form12->placeBesideMainWindow(); });
    showTool(e.form13.get(), roomsBeside_, [&e] { e.form13->placeBesideMainWindow(); });
    if (!paletteBeside_ && !roomsBeside_)
        return;
    // A window manager may still be putting its frame around this window
    // and settling it in place: for a short while, and until the user acts,
    // the tool windows go beside the frame wherever it comes to stand.
    besideOf_ = outerRect(this, kDialogFrame);
    settlingChecks_ = kSettlingChecks;
    settlingTimer_.start(kSettlingCheckMilliseconds);
    qApp->installEventFilter(this);
}

void Form11::followSettlingFrame()
{
    const QRect outer = outerRect(this, kDialogFrame);
    if (outer != besideOf_) {
        besideOf_ = outer;
        Editor &e = editor_;
        if (paletteBeside_)
            e.form12->placeBesideMainWindow();
        if (roomsBeside_)
            e.form13->placeBesideMainWindow();
    }
    if (--settlingChecks_ <= 0)
        stopFollowingFrame();
}

void Form11::stopFollowingFrame()
{
    settlingTimer_.stop();
    qApp->removeEventFilter(this);
}

bool Form11::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
        stopFollowingFrame();
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form11::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The first display brings the first resize notification.
    if (!shownOnce_) {
        shownOnce_ = true;
        Form_Resize();
    }
}

void Form11::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    switch (event->type()) {
    case QEvent::WindowStateChange:
        // Minimize and restore are the only resizes this fixed window sees.
        Form_Resize();
        break;
    case QEvent::ActivationChange:
        if (isActiveWindow())
            bringBackToolWindows();
        break;
    default:
        break;
    }
}

void Form11::Form_Resize()
{
    Editor &e = editor_;
    // A window manager tells of one minimize or restore more than once: the
    // window's own state decides, and only a change of it hides or shows.
    const bool minimized = isMinimized();
    if (minimized && !e.Minimized) {
        e.PaletteShown = e.form12 && e.form12->isVisible() ? kTrue : kFalse;
        e.RoomsShown = e.form13 && e.form13->isVisible() ? kTrue : kFalse;
        if (e.form12)
            e.form12->hide();
        if (e.form13)
            e.form13->hide();
    } else if (!minimized && e.Minimized) {
        // The window manager may have iconified them with the main window
        // before they were hidden; shown iconic, they would take the main
        // window down with them again.
        if (e.PaletteShown && e.form12)
            e.form12->showNormal();
        if (e.RoomsShown && e.form13)
            e.form13->showNormal();
    }
    e.Minimized = minimized ? kTrue : kFalse;
    if (!minimized)
        bringBackToolWindows();
}

void Form11::bringBackToolWindows()
{
    Editor &e = editor_;
    for (QWidget *window : std::initializer_list<QWidget *>{e.form12.get(), e.form13.get(), e.checkWindow.get()})
        if (window && window->isVisible() && window->isMinimized())
            window->showNormal();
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
    Editor &e = editor_;
    const MessageAnswer answer = e.dialogs.message(this, QStringLiteral("ＫＷＥを終了します。"),
                                                   MessageButtons::OkCancel, QStringLiteral("終了"));
    if (answer != MessageAnswer::Ok) {
        cancel = 1;
        return;
    }
    for (QWidget *window : std::initializer_list<QWidget *>{e.form12.get(), e.form13.get(), e.form14.get(),
                                                            e.form15.get(), e.form16.get(), e.form17.get()}) {
        if (window)
            window->close();
    }
    cancel = 0;
    e.endProgram();
}

void Form11::mnuVersion_Click()
{
    editor_.dialogs.showModal(editor_.form00.get());
}

void Form11::mnuGrid_Click()
{
    Hourglass hourglass;
    // The item has already flipped its check mark when this runs.
    if (mnuGrid->isChecked())
        editor_.PutE->DrawGrid();
    else
        editor_.PutE->RedrawMap();
}

void Form11::showHeader(int fields)
{
    // The field being typed in already shows what it wrote.
    if (editingHeader_)
        return;
    const Question &q = editor_.document.question();
    const Catalogues &cat = editor_.document.catalogues();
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
        Label4->setText(qs(difficultyCaption(q.Difficulty)));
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

void Form11::mnuCheck_Click()
{
    Editor &e = editor_;
    if (!e.checkWindow) {
        e.checkWindow = std::make_unique<CheckWindow>(*this, e.document);
        connect(e.checkWindow.get(), &CheckWindow::recheckAsked, this, &Form11::mnuCheck_Click);
        connect(e.checkWindow.get(), &CheckWindow::findingChosen, this, &Form11::showFinding);
        // Below the main window, where it leaves the map in sight, as far
        // as the screen reaches.
        const QRect outer = frameGeometry();
        moveOntoScreen(e.checkWindow.get(), QPoint(outer.left(), outer.bottom() + 1), kToolWindowFrame, *this);
        keepOnScreenWhenFramed(e.checkWindow.get(), *this);
    }
    e.checkWindow->check();
    e.checkWindow->showNormal();
    e.checkWindow->raise();
}

void Form11::showFinding(int question, std::optional<Cell> cell)
{
    // The selector switches as it does when the user moves it; it raises
    // nothing when it already shows the question.
    HScroll1->setValue(question);
    if (!cell)
        return;
    Label5->setText(MapTools::cellCaption(cell->x, cell->y));
    const int side = editor_.CellPixels;
    Picture1->outlineForAMoment(QRect((cell->x - 1) * side, (cell->y - 1) * side, side, side), 1500);
}

} // namespace kwe
