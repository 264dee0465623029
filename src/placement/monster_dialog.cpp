#include "placement/monster_dialog.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

#include "document/document.h"
#include "model/catalogues.h"
#include "model/common.h"
#include "model/monster_edits.h"
#include "placement/strict_number_validator.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/text.h"
#include "platform/twips.h"

namespace kwe {

namespace {

const QString kNamePrefix = QStringLiteral("モンスター名　");
// Shown in place of a name when the drop-downs hold no monster (a record from
// a file with a kind or level the lists do not offer).
const QString kUnknownName = QStringLiteral("？");

// The facing picture's three zones per axis, in twips.
constexpr int kFacingZone = 240;

// Selects the entry with exactly this text, or none when the list has no such
// entry (values from a file may have none).
void selectText(QComboBox *combo, const QString &text)
{
    combo->setCurrentIndex(text.isEmpty() ? -1 : combo->findText(text));
}

// A corner mark of the facing picture: a one-pixel line between two points of
// the window, in twips.
QFrame *cornerLine(QWidget *parent, int fromX, int fromY, int toX, int toY)
{
    auto *line = new QFrame(parent);
    const int x0 = twipsToPixels(std::min(fromX, toX));
    const int y0 = twipsToPixels(std::min(fromY, toY));
    const int x1 = twipsToPixels(std::max(fromX, toX));
    const int y1 = twipsToPixels(std::max(fromY, toY));
    line->setGeometry(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, p.color(QPalette::WindowText));
    line->setPalette(p);
    return line;
}

// The facing picture's rows by s = DirX + 3 * DirY, s = -4..4 (s = 0 has none).
const char16_t *const kFacingRows[9][3] = {
    {u"＼　　", u"　＠　", u"　　　"}, // -4 up-left
    {u"　↑　", u"　＠　", u"　　　"},  // -3 up
    {u"　　／", u"　＠　", u"　　　"}, // -2 up-right
    {u"　　　", u"←＠　", u"　　　"},  // -1 left
    {nullptr, nullptr, nullptr},       //  0 none
    {u"　　　", u"　＠→", u"　　　"},  //  1 right
    {u"　　　", u"　＠　", u"／　　"}, //  2 down-left
    {u"　　　", u"　＠　", u"　↓　"},  //  3 down
    {u"　　　", u"　＠　", u"　　＼"}, //  4 down-right
};

// The step of a facing pick along one axis. The picture is a little larger
// than its three zones; a press on the edge strip counts to the nearest zone.
int facingStep(double twips)
{
    if (std::isnan(twips))
        return 0;
    const int rounded = static_cast<int>(roundHalfEven(std::clamp(twips, -1.0e6, 1.0e6)));
    return std::clamp(rounded / kFacingZone - 1, -1, 1);
}

} // namespace

Form14::Form14(Document &document, Dialogs &dialogs, QWidget &mainWindow)
    : QDialog(&mainWindow), document_(document), dialogs_(dialogs), mainWindow_(mainWindow)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(QStringLiteral("モンスター"));
    setFont(gothicFont(9));
    placeWindow(this, 4380, 3975, 5310, 3300, kDialogFrame);

    Combo1 = new QComboBox(this);
    placeControl(Combo1, 675, 480, 2175, 300);

    Label1 = new Label(QStringLiteral("系　　　　Lv"), this);
    placeControl(Label1, 2955, 540, 975, 255);

    Combo2 = new QComboBox(this);
    placeControl(Combo2, 3915, 480, 735, 300);
    // In the window's 9-point font "Lv" runs past the heading's width, under
    // the level drop-down, and at 8 points (11 pixels) still a pixel past it;
    // at 7.5 points (10 pixels) it shows whole, clear of the drop-down.
    Label1->setFont(gothicFont(7.5));

    Label2 = new Label(kNamePrefix, this);
    placeControl(Label2, 675, 960, 3855, 255);

    Label21 = new Label(QStringLiteral("行動順位"), this);
    placeControl(Label21, 675, 1560, 735, 255);

    Text1 = new QLineEdit(this);
    placeControl(Text1, 1635, 1500, 855, 270);
    Text1->setValidator(new StrictNumberValidator(Text1));

    Label3 = new Label(QStringLiteral("向き"), this);
    placeControl(Label3, 3315, 1560, 375, 255);

    Label4 = new Label(QString(), this);
    placeControl(Label4, 3900, 1560, 735, 765);
    Label4->setBackColor(QColor(255, 255, 255));
    Label4->setFont(mapGlyphFont());

    // Made after the picture so that the corner marks lie on top of it.
    Line16 = cornerLine(this, 3915, 1560, 3915, 1650);
    Line15 = cornerLine(this, 3915, 1560, 4005, 1560);
    Line14 = cornerLine(this, 4515, 1560, 4605, 1560);
    Line13 = cornerLine(this, 4605, 1560, 4605, 1650);
    Line12 = cornerLine(this, 4605, 2220, 4605, 2310);
    Line11 = cornerLine(this, 4515, 2310, 4605, 2310);
    Line10 = cornerLine(this, 3915, 2310, 4005, 2310);
    Line9 = cornerLine(this, 3915, 2220, 3915, 2310);

    Check1 = new QCheckBox(QStringLiteral("待機"), this);
    placeControl(Check1, 675, 2040, 735, 375);

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    placeControl(Command1, 600, 2640, 1215, 375);
    Command1->setDefault(true);

    Command2 = new QPushButton(QStringLiteral("キャンセル"), this);
    placeControl(Command2, 2040, 2640, 1215, 375);

    Command3 = new QPushButton(QStringLiteral("削除(&R)"), this);
    placeControl(Command3, 3480, 2640, 1215, 375);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this, [this] { Combo2_Click(); });
    connect(Label4, &Label::MouseDown, this, &Form14::Label4_MouseDown);
    connect(Command1, &QPushButton::clicked, this, &Form14::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form14::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form14::Command3_Click);
}

void Form14::Form_Load()
{
    const Catalogues &cat = document_.catalogues();
    {
        // Filling selects the first entry by itself; the lists start with no
        // selection so that the defaults below are the only selections made.
        const QSignalBlocker block1(Combo1);
        const QSignalBlocker block2(Combo2);
        for (int kind = 1; kind <= 26; ++kind) {
            const std::u16string label = cat.monsterKindLabel(kind);
            if (!label.empty())
                Combo1->addItem(qs(label));
        }
        for (const char *level : {"1", "2", "3"})
            Combo2->addItem(QString::fromLatin1(level));
        Combo1->setCurrentIndex(-1);
        Combo2->setCurrentIndex(-1);
    }
    selectText(Combo1, qs(cat.monsterKindLabel(7)));
    selectText(Combo2, QStringLiteral("1"));
    Text1->setText(QStringLiteral("1"));
}

void Form14::MonsterTool(int x, int y)
{
    const Catalogues &cat = document_.catalogues();
    const MonsterTarget target = monsterTargetAt(document_.question(), x, y);
    if (target.entry == 0) {
        dialogs_.message(&mainWindow_, QStringLiteral("これ以上モンスターを配置できません。"), MessageButtons::Ok);
        return;
    }
    const int j = target.entry;
    // From here to the dialog's end, whatever it changes (the preset and the
    // facing picks included) is one step, taken back as a whole.
    const Document::Edit edit(document_);
    if (target.isNew) {
        document_.presetNewMonsterFacing(j);
        ShowFacing(j);
        // A list left without a selection by a record from a file would give
        // the new monster no kind or level: it starts from the defaults.
        if (Combo1->currentIndex() < 0)
            selectText(Combo1, qs(cat.monsterKindLabel(7)));
        if (Combo2->currentIndex() < 0)
            selectText(Combo2, QStringLiteral("1"));
    } else {
        const MonsterRec &m = document_.question().Monsters[static_cast<size_t>(j)];
        selectText(Combo1, qs(cat.monsterKindLabel(m.Kind)));
        selectText(Combo2, qs(formatPlain(m.Level)));
        Text1->setText(qs(formatPlain(m.Order)));
        Check1->setChecked(m.Waiting == kTrue);
        ShowFacing(j);
    }
    SelIndex = static_cast<int16_t>(j);
    SelX = static_cast<int16_t>(x);
    SelY = static_cast<int16_t>(y);

    // Every opening starts on the first control, not on the button that
    // closed the last one: Enter then presses OK, never a Delete clicked
    // last time.
    Combo1->setFocus(Qt::OtherFocusReason);
    dialogs_.showModal(this);
    emit repaintRequested(x, y);
}

void Form14::ShowFacing(int index)
{
    if (index < 0 || index >= kMonsterEntries)
        return;
    const MonsterRec &m = document_.question().Monsters[static_cast<size_t>(index)];
    // Steps a file may bring beyond -1..1 pick a picture by s alone; an s
    // outside the eight facings leaves the picture as it was.
    const int s = m.DirX + 3 * m.DirY;
    if (s == 0 || s < -4 || s > 4)
        return;
    const auto &rows = kFacingRows[s + 4];
    Label4->setText(QString::fromUtf16(rows[0]) + QStringLiteral("\r\n") + QString::fromUtf16(rows[1]) +
                    QStringLiteral("\r\n") + QString::fromUtf16(rows[2]));
}

void Form14::Combo1_Click()
{
    if (Combo2->currentText().isEmpty())
        return;
    refreshName();
}

void Form14::Combo2_Click()
{
    refreshName();
}

void Form14::refreshName()
{
    const int kind = kindOfLabel(Combo1->currentText().toStdU16String());
    const double levelIndex = roundHalfEven(leadingNumber(Combo2->currentText().toStdU16String()) - 1);
    std::u16string name;
    if (levelIndex >= 0 && levelIndex < kMonsterLevels)
        name = document_.catalogues().monsterName(kind, static_cast<int>(levelIndex) + 1);
    Label2->setText(kNamePrefix + (name.empty() ? kUnknownName : qs(name)));
}

void Form14::Label4_MouseDown(int, double x, double y)
{
    const int stepX = facingStep(x);
    const int stepY = facingStep(y);
    if (stepX == 0 && stepY == 0)
        return;
    if (!isMonsterEntry(SelIndex))
        return;
    document_.setMonsterFacing(SelIndex, stepX, stepY);
    ShowFacing(SelIndex);
}

void Form14::Command1_Click()
{
    if (!isMonsterEntry(SelIndex))
        return;
    // Everything is read before anything is stored. The field takes only
    // numbers the reading accepts; an unfinished one (empty, "-") stores
    // nothing and leaves the dialog open.
    const std::optional<int16_t> order = strictInt16(Text1->text().toStdU16String());
    if (!order)
        return;
    // A list without a selection (a record from a file) keeps the stored value.
    MonsterChoice choice;
    if (Combo1->currentIndex() >= 0)
        choice.kind = static_cast<int16_t>(kindOfLabel(Combo1->currentText().toStdU16String()));
    if (Combo2->currentIndex() >= 0)
        choice.level = strictInt16(Combo2->currentText().toStdU16String());
    choice.order = *order;
    choice.waiting = Check1->isChecked();
    document_.setMonster(SelIndex, SelX, SelY, choice);
    hide();
}

void Form14::Command2_Click()
{
    hide();
}

void Form14::reject()
{
    Command2_Click();
}

void Form14::Command3_Click()
{
    // A dialog opened for a new monster has nothing to delete.
    document_.deleteMonster(SelIndex);
    hide();
}

} // namespace kwe
