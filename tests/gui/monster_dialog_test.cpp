/*
 * Drives the monster placement dialog through the running editor and checks the records, the map
 * pixels and the prompts that result. A test usually arranges the question, presses a map cell
 * with the monster tool and works the dialog in a step queued beforehand, because the dialog is
 * modal and is worked before the press returns. The same dialog object serves one opening after
 * another, so values left in its controls carry over, and several tests depend on that. Monster
 * entries count from 1, entry 0 being the player, and the entry after the last monster is empty
 * but can still carry a facing. One further group of cases checks the number validator of the
 * order field without the editor.
 */
#include <functional>
#include <optional>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "map/map_painter.h"
#include "model/catalogues.h"
#include "model/common.h"
#include "placement/monster_dialog.h"
#include "placement/strict_number_validator.h"
#include "platform/controls.h"
#include "platform/twips.h"
#include "support/editor_fixture.h"
#include "support/gui_helpers.h"

namespace kwe::test {
namespace {

// Ends in a full-width space, which the comparisons with the name label need.
const QString kNamePrefix = QStringLiteral("モンスター名　");

// The facing picture's rows for each facing, as the dialog shows them.
QString picture(const char16_t *top, const char16_t *middle, const char16_t *bottom)
{
    // Rows are joined by CR LF with no break after the last one, so a picture is three rows of
    // three full-width characters and compares exactly with the label text.
    return QString::fromUtf16(top) + QStringLiteral("\r\n") + QString::fromUtf16(middle) + QStringLiteral("\r\n") +
           QString::fromUtf16(bottom);
}

const QString kDown = picture(u"　　　", u"　＠　", u"　↓　");
const QString kUpLeft = picture(u"＼　　", u"　＠　", u"　　　");

// The helpers use the dialog's own controls where they can; arrange is for states that are awkward
// or impossible to reach that way, such as a full list or values outside the drop-downs.
class MonsterDialogTest : public EditorTest
{
protected:
    Form14 &dlg() { return editor->monsterDialog(); }

    // The monster tool pressed on map cell (x, y); the step works the dialog.
    void pressMonster(int x, int y, std::function<void(Form14 &)> step)
    {
        // The step has to be queued before the press. A null step queues nothing, which suits a
        // press that must open no dialog. The cast relies on the next modal dialog being the
        // monster dialog.
        if (step)
            dialogs.modalSteps.push_back([step](QDialog *d) { step(*static_cast<Form14 *>(d)); });
        main().Option3->setChecked(true);
        pressCell(x, y);
    }

    // Selects by the first character of the entry, as the rest of the text is the name. The list
    // index is not the kind number, so tests go by letter. With no match the selection stays as it
    // was.
    static void pickKind(Form14 &d, QChar letter)
    {
        for (int i = 0; i < d.Combo1->count(); ++i)
            if (d.Combo1->itemText(i).front() == letter)
                d.Combo1->setCurrentIndex(i);
    }

    // Places a monster through the dialog: letter, level text, order text, waiting.
    void placeMonster(int x, int y, QChar letter = 'G', const QString &level = QStringLiteral("1"),
                      const QString &order = QStringLiteral("1"), bool waiting = false)
    {
        // The values are captured by copy, so the queued step does not depend on the arguments
        // staying alive. A level text that is not in the list gives index -1 and so clears the
        // selection.
        pressMonster(x, y, [=](Form14 &d) {
            pickKind(d, letter);
            d.Combo2->setCurrentIndex(d.Combo2->findText(level));
            typeInto(d.Text1, order);
            d.Check1->setChecked(waiting);
            click(d.Command1);
        });
    }

    // A press on the facing picture at a pixel position of the picture.
    void pressFacing(Form14 &d, QPoint pixel) { QTest::mousePress(d.Label4, Qt::LeftButton, {}, pixel); }

    // Paints a cell in a colour that serves as a marker: if it is still there later, the cell was
    // not repainted. Cells count from 1, and the last pixel row and column are left out, so with
    // 16-pixel cells, cell 2 would cover pixels 16 to 30.
    void markCell(int x, int y)
    {
        const int c = editor->cellPixels();
        main().Picture1->canvas().fillBox((x - 1) * c, (y - 1) * c, x * c - 2, y * c - 2, qRgb(1, 2, 3));
    }

    // Scans the same area that markCell fills. The alpha bits are set on the wanted colour because
    // the canvas pixels read back as opaque. One matching pixel is enough, since a glyph covers
    // just part of its cell.
    bool cellHasColour(int x, int y, QRgb colour)
    {
        const int c = editor->cellPixels();
        for (int dy = 0; dy < c - 1; ++dy)
            for (int dx = 0; dx < c - 1; ++dx)
                if (cellPixel(x, y, dx, dy) == (colour | 0xFF000000))
                    return true;
        return false;
    }

    // Builds a record facing down (0, 1) and not waiting, so tests state just the values they care
    // about.
    static MonsterRec record(int16_t kind, int16_t level, int16_t x, int16_t y, int16_t order = 1)
    {
        return MonsterRec{kind, level, x, y, 0, 1, kFalse, order};
    }

    // Loads a set with n monsters of kind G at (i + 1, 5).
    void fillMonsters(int n)
    {
        // Position and order both depend on i, so shifted records can be told apart. DirX runs 0,
        // 1, -1 for i = 1, 2, 3 while DirY stays 1, so no record has the facing (0, 0), which
        // opening a new monster would replace.
        arrange([n](Question &q) {
            for (int i = 1; i <= n; ++i) {
                q.Monsters[i] = record(7, 1, static_cast<int16_t>(i + 1), 5, static_cast<int16_t>(i));
                q.Monsters[i].DirX = static_cast<int16_t>(i % 3 - 1);
            }
            q.MonsterCount = static_cast<int16_t>(n);
        });
    }
};

// Checks the dialog before it has been opened, which fixes the values that the first new monster
// starts from.
TEST_F(MonsterDialogTest, StartsWithTheDefaultsAndTheLabelledKinds)
{
    const Catalogues &cat = editor->document().catalogues();
    ASSERT_EQ(dlg().Combo1->count(), 18);
    int entry = 0;
    for (int kind = 1; kind <= 26; ++kind) {
        // Kinds without a label get no list entry, so entry advances more slowly than kind. Kind
        // 7, for example, sits at index 5, because the list starts at 0 and kind 3 is skipped.
        if (cat.MonsterKinds[kind].empty())
            continue;
        EXPECT_EQ(dlg().Combo1->itemText(entry++), QString::fromStdU16String(cat.MonsterKinds[kind]));
    }
    ASSERT_EQ(dlg().Combo2->count(), 3);
    EXPECT_EQ(dlg().Combo2->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(dlg().Combo2->itemText(2), QStringLiteral("3"));
    EXPECT_EQ(dlg().Combo1->currentText(), QStringLiteral("G ゴブリン"));
    EXPECT_EQ(dlg().Combo2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(dlg().Label2->text(), kNamePrefix + QStringLiteral("ゴブリン"));
    EXPECT_EQ(dlg().Text1->text(), QStringLiteral("1"));
    EXPECT_FALSE(dlg().Check1->isChecked());
    EXPECT_TRUE(dlg().Label4->text().isEmpty());
    EXPECT_EQ(dlg().windowTitle(), QStringLiteral("モンスター"));
    EXPECT_FALSE(dlg().isVisible());
    EXPECT_TRUE(dlg().Command1->isDefault());
    EXPECT_EQ(dlg().Command3->text(), QStringLiteral("削除(&R)"));
}

TEST_F(MonsterDialogTest, TheHeadingShowsLvWhole)
{
    // "系　　　　Lv" keeps its place and size; "Lv" must lie inside the
    // heading and clear of the level drop-down, which is drawn over it.
    Form14 &d = dlg();
    // The position goes through the twips conversion while the size is fixed in pixels, so a
    // change to either shows here.
    EXPECT_EQ(d.Label1->geometry(), QRect(twipsToPixels(2955), twipsToPixels(540), 65, 17));
    const QFontMetrics metrics(d.Label1->font());
    const QString heading = d.Label1->text();
    const QString lv = QStringLiteral("Lv");
    ASSERT_TRUE(heading.endsWith(lv));
    // The left edge of "Lv" is the label's x plus the width of the text before it. This holds for
    // left-aligned text without a margin.
    const int lvLeft = d.Label1->x() + metrics.horizontalAdvance(heading.chopped(lv.size()));
    // The tight rectangle covers the drawn ink and not the advance width, so blank space beside
    // the letters does not count as cut off.
    const QRect ink = metrics.tightBoundingRect(lv).translated(lvLeft, 0);
    EXPECT_LE(ink.right(), d.Label1->geometry().right()) << "cut off by the heading's own width";
    EXPECT_LT(ink.right(), d.Combo2->x()) << "under the drop-down";
}

// The name depends on kind and level together, so a handler on just one of the two lists would
// leave a stale name in one of the two orders tried here.
TEST_F(MonsterDialogTest, NameLabelFollowsBothDropDowns)
{
    struct Case {
        QChar letter;
        int level;
        QString name;
    } cases[] = {
        {'N', 2, QStringLiteral("ぬすり～の ")},
        {'G', 3, QStringLiteral("ゴルゴブリン")},
        {'N', 1, QStringLiteral("ぬすりん")},
        {'A', 2, QStringLiteral("弩兵")},
    };
    for (const Case &c : cases) {
        pickKind(dlg(), c.letter);
        dlg().Combo2->setCurrentIndex(c.level - 1);
        // Here the level was the last thing changed; in the second check below it is the kind.
        EXPECT_EQ(dlg().Label2->text(), kNamePrefix + c.name) << c.letter.toLatin1() << c.level;
        // The same choice made in the other order gives the same name.
        dlg().Combo2->setCurrentIndex(c.level % 3);
        pickKind(dlg(), 'A');
        dlg().Combo2->setCurrentIndex(c.level - 1);
        pickKind(dlg(), c.letter);
        EXPECT_EQ(dlg().Label2->text(), kNamePrefix + c.name) << c.letter.toLatin1() << c.level;
    }
}

// One monster is added per round, so the level doubles as the expected count and entry number.
TEST_F(MonsterDialogTest, OkPlacesANewMonsterAndPaintsItInItsLevelColour)
{
    for (int level = 1; level <= 3; ++level) {
        const int x = 10 + level;
        placeMonster(x, 7, 'N', QString::number(level), QStringLiteral("-12"), level == 2);
        ASSERT_EQ(ws().MonsterCount, level);
        const MonsterRec &m = ws().Monsters[level];
        // The whole record is compared, so a value written to the wrong field fails as well. Kind
        // 14 is the letter N, and (0, 1) is the facing a new monster gets when its entry carried
        // none.
        EXPECT_EQ(m, (MonsterRec{14, static_cast<int16_t>(level), static_cast<int16_t>(x), 7, 0, 1,
                                 level == 2 ? kTrue : kFalse, -12}));
        EXPECT_TRUE(cellHasColour(x, 7, MapPainter::levelColor(level))) << level;
        EXPECT_EQ(dlg().SelIndex, level);
        EXPECT_EQ(dlg().SelX, x);
        EXPECT_EQ(dlg().SelY, 7);
    }
    // The entry after the last monster must stay empty, as placing writes to one entry only.
    EXPECT_EQ(ws().Monsters[4].Kind, kEmptyKind);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// The second monster is accepted without touching a control, so its record shows what carried over
// from the first. Just the cell differs; kind 20 is the letter T.
TEST_F(MonsterDialogTest, ANewMonsterStartsFromWhatTheControlsLastShowed)
{
    placeMonster(3, 3, 'T', QStringLiteral("3"), QStringLiteral("8"), true);
    pressMonster(4, 4, [](Form14 &d) {
        EXPECT_EQ(d.Combo1->currentText().front(), QChar('T'));
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("3"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("8"));
        EXPECT_TRUE(d.Check1->isChecked());
        click(d.Command1);
    });
    EXPECT_EQ(ws().Monsters[2], (MonsterRec{20, 3, 4, 4, 0, 1, kTrue, 8}));
}

// Room ends at 19 monsters beside the player. Eighteen are arranged and the nineteenth goes
// through the dialog, which shows that the last free entry can still be used.
TEST_F(MonsterDialogTest, TheTwentiethMonsterIsRefused)
{
    fillMonsters(18);
    placeMonster(30, 20);
    EXPECT_EQ(ws().MonsterCount, 19);
    EXPECT_EQ(ws().Monsters[19].X, 30);
    EXPECT_TRUE(dialogs.messages().empty());

    const auto before = ws().Monsters;
    // The map is redrawn first and the cell marked after it, since a redraw would wipe the marker.
    editor->painter().RedrawMap();
    markCell(31, 20);
    // No step is queued, because the refusal has to come before the dialog would open.
    pressMonster(31, 20, nullptr);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0], QStringLiteral("これ以上モンスターを配置できません。"));
    EXPECT_EQ(dialogs.prompts.back().title, QStringLiteral("ＫＷＥ"));
    EXPECT_EQ(dialogs.prompts.back().buttons, MessageButtons::Ok);
    EXPECT_EQ(ws().MonsterCount, 19);
    // Comparing the whole array also shows that no facing was set in an entry, which opening the
    // dialog for a new monster can do.
    EXPECT_EQ(ws().Monsters, before);
    // Nothing opened and nothing was repainted.
    EXPECT_EQ(dialogs.prompts.size(), 2u);
    EXPECT_EQ(cellPixel(31, 20, 2, 2), qRgb(1, 2, 3) | 0xFF000000);

    // An existing monster of the full list can still be changed.
    pressMonster(30, 20, [](Form14 &d) {
        d.Combo2->setCurrentIndex(2);
        click(d.Command1);
    });
    EXPECT_EQ(ws().Monsters[19].Level, 3);
}

// Opening the dialog for a new monster reads the facing out of the empty entry that the monster
// will take, so a facing left there by earlier work decides what the user sees first.
TEST_F(MonsterDialogTest, ANewMonsterTakesTheFacingItsEmptyEntryCarries)
{
    // (0, 0) becomes down; any other carried facing stays.
    struct Case {
        int16_t dirX, dirY;
        int16_t wantX, wantY;
        QString shown;
    } cases[] = {{0, 0, 0, 1, kDown}, {-1, -1, -1, -1, kUpLeft}};
    int16_t n = 0;
    for (const Case &c : cases) {
        // Entry n + 1 is the one the next new monster will use: entry 1 in the first round, entry
        // 2 in the second once a monster has been placed.
        arrange([&](Question &q) {
            q.Monsters[n + 1].DirX = c.dirX;
            q.Monsters[n + 1].DirY = c.dirY;
        });
        QString shown;
        pressMonster(5 + n, 5, [&shown](Form14 &d) {
            shown = d.Label4->text();
            click(d.Command1);
        });
        ++n;
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ws().Monsters[n].DirX, c.wantX);
        EXPECT_EQ(ws().Monsters[n].DirY, c.wantY);
    }
}

// A zone index is the pixel divided by 16, held to 2 at most, and the direction is that index
// minus 1. Pixel (47, 31) gives 2 and 1, hence (1, 0); pixel (48, 2) would give 3 across, is held
// to 2, and gives (1, -1).
TEST_F(MonsterDialogTest, FacingPicksByZone)
{
    // Pixels of the picture (15 twips each): zones of 16 pixels, then the edge
    // strip (720 twips and beyond), which counts as the last zone.
    struct Case {
        QPoint pixel;
        int16_t dirX, dirY;
    } cases[] = {
        {{2, 2}, -1, -1},  {{20, 3}, 0, -1}, {{40, 0}, 1, -1}, {{0, 20}, -1, 0}, {{47, 31}, 1, 0},
        {{15, 32}, -1, 1}, {{24, 40}, 0, 1}, {{33, 47}, 1, 1}, {{48, 2}, 1, -1}, {{48, 48}, 1, 1},
        {{20, 50}, 0, 1},  {{2, 49}, -1, 1}, {{48, 24}, 1, 0},
    };
    fillMonsters(1);
    for (const Case &c : cases) {
        // Start from a facing that differs on both axes.
        arrange([&](Question &q) {
            // A wanted 0 starts from 1 and a wanted 1 or -1 from its opposite. For (0, -1) the
            // start is (1, 1), so a press that set just one axis would fail.
            q.Monsters[1].DirX = static_cast<int16_t>(c.dirX == 0 ? 1 : -c.dirX);
            q.Monsters[1].DirY = static_cast<int16_t>(c.dirY == 0 ? 1 : -c.dirY);
        });
        pressMonster(2, 5, [&](Form14 &d) {
            pressFacing(d, c.pixel);
            // Written at once, without waiting for OK.
            EXPECT_EQ(ws().Monsters[1].DirX, c.dirX) << c.pixel.x() << "," << c.pixel.y();
            EXPECT_EQ(ws().Monsters[1].DirY, c.dirY) << c.pixel.x() << "," << c.pixel.y();
            // Leaving by Cancel, not OK, shows that the facing is written by the press itself and
            // is not taken back.
            click(d.Command2);
        });
        // Picks stay after Cancel.
        EXPECT_EQ(ws().Monsters[1].DirX, c.dirX);
        EXPECT_EQ(ws().Monsters[1].DirY, c.dirY);
    }
}

// The centre zone would mean (0, 0), which is no facing. The points are both of its corners and
// its middle, so a zone border that is off by one pixel is caught.
TEST_F(MonsterDialogTest, APressOnTheCentreZoneChangesNothing)
{
    fillMonsters(1);
    arrange([](Question &q) {
        q.Monsters[1].DirX = -1;
        q.Monsters[1].DirY = -1;
    });
    pressMonster(2, 5, [this](Form14 &d) {
        for (QPoint centre : {QPoint(16, 16), QPoint(24, 24), QPoint(31, 31)}) {
            pressFacing(d, centre);
            EXPECT_EQ(ws().Monsters[1].DirX, -1);
            EXPECT_EQ(ws().Monsters[1].DirY, -1);
            EXPECT_EQ(d.Label4->text(), kUpLeft);
        }
        click(d.Command1);
    });
}

// ShowFacing takes an entry number and reads that entry straight from the workspace, so it can be
// called on an empty entry with the dialog closed.
TEST_F(MonsterDialogTest, ShowFacingDrawsEachFacingAndLeavesOthersAlone)
{
    struct Case {
        int16_t dirX, dirY;
        QString rows;
    } cases[] = {
        {-1, -1, kUpLeft},
        {0, -1, picture(u"　↑　", u"　＠　", u"　　　")},
        {1, -1, picture(u"　　／", u"　＠　", u"　　　")},
        {-1, 0, picture(u"　　　", u"←＠　", u"　　　")},
        {1, 0, picture(u"　　　", u"　＠→", u"　　　")},
        {-1, 1, picture(u"　　　", u"　＠　", u"／　　")},
        {0, 1, kDown},
        {1, 1, picture(u"　　　", u"　＠　", u"　　＼")},
    };
    for (const Case &c : cases) {
        arrange([&](Question &q) {
            q.Monsters[3].DirX = c.dirX;
            q.Monsters[3].DirY = c.dirY;
        });
        dlg().ShowFacing(3);
        EXPECT_EQ(dlg().Label4->text(), c.rows) << c.dirX << "," << c.dirY;
    }
    // Steps beyond -1..1, which only a file brings, pick the picture of
    // s = DirX + 3 * DirY; an s of 0 or outside -4..4 keeps the last picture.
    const QString kRight = picture(u"　　　", u"　＠→", u"　　　");
    const QString kLeft = picture(u"　　　", u"←＠　", u"　　　");
    // The order of these cases matters. The first four give s = 1, 1, -1 and -4, the last of which
    // shows up-left; the rest must leave that picture standing. For (-32768, 32767), s is 65533,
    // which cut to 16 bits would be -3 and wrongly show the up arrow.
    const Case others[] = {
        {4, -1, kRight}, {-2, 1, kRight},  {2, -1, kLeft},  {-4, 0, kUpLeft},         {0, 0, kUpLeft},
        {0, 2, kUpLeft}, {1, -2, kUpLeft}, {5, 0, kUpLeft}, {-32768, 32767, kUpLeft}, {32767, 32767, kUpLeft},
    };
    for (const Case &c : others) {
        arrange([&](Question &q) {
            q.Monsters[3].DirX = c.dirX;
            q.Monsters[3].DirY = c.dirY;
        });
        dlg().ShowFacing(3);
        EXPECT_EQ(dlg().Label4->text(), c.rows) << c.dirX << "," << c.dirY;
    }
}

// Facing picks go into the empty entry at once, so Cancel drops the monster but not the pick. The
// next new monster uses the same entry and inherits it.
TEST_F(MonsterDialogTest, CancelledNewMonsterLeavesItsFacingForTheNextOne)
{
    const auto before = ws().Monsters;
    pressMonster(6, 6, [this](Form14 &d) {
        pressFacing(d, QPoint(40, 2)); // up-right
        EXPECT_EQ(d.Label4->text(), picture(u"　　／", u"　＠　", u"　　　"));
        click(d.Command2);
    });
    EXPECT_EQ(ws().MonsterCount, 0);
    EXPECT_EQ(ws().Monsters[1].Kind, kEmptyKind);
    EXPECT_EQ(ws().Monsters[1].DirX, 1);
    EXPECT_EQ(ws().Monsters[1].DirY, -1);
    EXPECT_FALSE(cellHasGlyph(6, 6));

    placeMonster(8, 8);
    EXPECT_EQ(ws().Monsters[1].DirX, 1);
    EXPECT_EQ(ws().Monsters[1].DirY, -1);
    // Entry 2 must be untouched, as both openings worked on entry 1.
    EXPECT_EQ(ws().Monsters[2], before[2]);
}

// There is no record to remove yet, so the button just closes the dialog. Entries 1 and 2 must not
// shift.
TEST_F(MonsterDialogTest, DeleteForANewMonsterChangesNothing)
{
    fillMonsters(2);
    const auto before = ws().Monsters;
    pressMonster(20, 20, [](Form14 &d) { click(d.Command3); });
    EXPECT_EQ(ws().Monsters[3].DirY, 1); // the tool's default facing, set on opening
    auto after = ws().Monsters;
    // The facing set on opening is the one permitted difference. It is put back in the copy so
    // that the rest can be compared as a whole.
    after[3].DirY = before[3].DirY;
    EXPECT_EQ(after, before);
    EXPECT_EQ(ws().MonsterCount, 2);
    EXPECT_FALSE(dlg().isVisible());
}

// The removed facing differs from those of entries 4 and 5, which are (0, 1) and (1, 1), so its
// place after the delete can be told apart.
TEST_F(MonsterDialogTest, DeleteMovesTheLaterMonstersDown)
{
    fillMonsters(5);
    arrange([](Question &q) {
        q.Monsters[3].DirX = -1;
        q.Monsters[3].DirY = -1;
    });
    const auto before = ws().Monsters;
    ASSERT_TRUE(cellHasGlyph(4, 5));

    pressMonster(4, 5, [](Form14 &d) { click(d.Command3); });
    EXPECT_EQ(ws().MonsterCount, 4);
    EXPECT_EQ(ws().Monsters[3], before[4]);
    EXPECT_EQ(ws().Monsters[4], before[5]);
    // The removed record's facing ends up in the entry that falls free, here 5, while entries 4
    // and 5 move to 3 and 4 with their own facings.
    EXPECT_EQ(ws().Monsters[5].Kind, kEmptyKind);
    EXPECT_EQ(ws().Monsters[5].DirX, -1);
    EXPECT_EQ(ws().Monsters[5].DirY, -1);
    EXPECT_EQ(ws().Monsters[2], before[2]);
    EXPECT_FALSE(cellHasGlyph(4, 5));

    // The next new monster takes entry 5, so the deleted monster's facing shows again in the
    // dialog and is stored with it.
    QString shown;
    pressMonster(30, 10, [&shown](Form14 &d) {
        shown = d.Label4->text();
        click(d.Command1);
    });
    EXPECT_EQ(shown, kUpLeft);
    EXPECT_EQ(ws().MonsterCount, 5);
    EXPECT_EQ(ws().Monsters[5].X, 30);
    EXPECT_EQ(ws().Monsters[5].DirX, -1);
    EXPECT_EQ(ws().Monsters[5].DirY, -1);
}

// Entry 19 has no later monster to move down into it, so it has to be emptied without a shift. Its
// monster stands at x = 20, as monster i is at i + 1.
TEST_F(MonsterDialogTest, DeletingTheLastOfAFullListEmptiesEntryNineteen)
{
    fillMonsters(19);
    editor->painter().RedrawMap();
    ASSERT_TRUE(cellHasGlyph(20, 5));
    pressMonster(20, 5, [](Form14 &d) { click(d.Command3); });
    EXPECT_EQ(ws().MonsterCount, 18);
    EXPECT_EQ(ws().Monsters[19].Kind, kEmptyKind);
    EXPECT_EQ(ws().Monsters[18].X, 19);
    EXPECT_FALSE(cellHasGlyph(20, 5));
}

// Text goes in key by key, and a key that would make the text invalid is dropped. In 99999 the
// fifth 9 goes beyond 32767, which leaves 9999.
TEST_F(MonsterDialogTest, TheActionOrderFieldTakesOnlyNumbersItCanStore)
{
    struct Case {
        QString typed;
        QString shown;                 // what the field holds after typing
        std::optional<int16_t> stored; // none: OK stores nothing and the dialog stays open
    } cases[] = {
        {QStringLiteral("abc"), QString(), std::nullopt},
        {QStringLiteral("99999"), QStringLiteral("9999"), 9999},
        {QStringLiteral("-40000"), QStringLiteral("-4000"), -4000},
        {QStringLiteral("1x"), QStringLiteral("1"), 1},
        {QStringLiteral("32767.5"), QStringLiteral("32767."), 32767},
        {QStringLiteral("-32768.5"), QStringLiteral("-32768.5"), -32768},
        {QStringLiteral("+.5"), QStringLiteral("+.5"), 0},
        {QStringLiteral("-"), QStringLiteral("-"), std::nullopt},
        {QString(), QString(), std::nullopt},
    };
    int16_t x = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const int16_t count = ws().MonsterCount;
        pressMonster(++x, 9, [&](Form14 &d) {
            typeInto(d.Text1, c.typed);
            EXPECT_EQ(d.Text1->text(), c.shown);
            click(d.Command1);
            // OK closes the dialog only when the text can be stored. Where it stays open, the step
            // has to cancel it, or the modal dialog would never end.
            EXPECT_EQ(d.isVisible(), !c.stored);
            if (d.isVisible())
                click(d.Command2);
        });
        if (c.stored) {
            ASSERT_EQ(ws().MonsterCount, count + 1);
            EXPECT_EQ(ws().Monsters[ws().MonsterCount].Order, *c.stored);
        } else {
            EXPECT_EQ(ws().MonsterCount, count);
            // A refused OK must not leave a half-written record in the entry it would have used.
            EXPECT_EQ(ws().Monsters[count + 1].Kind, kEmptyKind);
        }
    }
    EXPECT_TRUE(dialogs.messages().empty()) << "the dialog shows no message";
}

TEST(StrictNumberValidatorTest, AdmitsWhatTheStrictReadingTakesAndTheWayToIt)
{
    struct Case {
        const char *text;
        QValidator::State state;
    } cases[] = {
        {"7", QValidator::Acceptable},       {" 7 ", QValidator::Acceptable},  {"-32768", QValidator::Acceptable},
        {"32767", QValidator::Acceptable},   {"2.5", QValidator::Acceptable},  {"5.", QValidator::Acceptable},
        {".5", QValidator::Acceptable},      {"+3", QValidator::Acceptable},   {"-32768.5", QValidator::Acceptable},
        {"32767.4", QValidator::Acceptable}, {"", QValidator::Intermediate},   {"-", QValidator::Intermediate},
        {"  ", QValidator::Intermediate},    {" +", QValidator::Intermediate}, {"-.", QValidator::Intermediate},
        {"32768", QValidator::Invalid},      {"32767.5", QValidator::Invalid}, {"-32768.6", QValidator::Invalid},
        {"99999", QValidator::Invalid},      {"abc", QValidator::Invalid},     {"1x", QValidator::Invalid},
        {"5 5", QValidator::Invalid},        {"- 5", QValidator::Invalid},     {"1e3", QValidator::Invalid},
        {" . ", QValidator::Invalid},        {"--1", QValidator::Invalid},     {"１", QValidator::Invalid},
    };
    StrictNumberValidator validator;
    for (const Case &c : cases) {
        QString text = QString::fromUtf8(c.text);
        // The validator takes text and cursor position by reference, so both have to be variables.
        int pos = 0;
        EXPECT_EQ(validator.validate(text, pos), c.state) << c.text;
        // Whatever it admits in full, the strict reading stores.
        EXPECT_EQ(c.state == QValidator::Acceptable, strictInt16(text.toStdU16String()).has_value()) << c.text;
    }
}

// Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Spaces around the number are
// ignored.
TEST_F(MonsterDialogTest, ActionOrderIsReadStrictly)
{
    struct Case {
        QString text;
        int16_t order;
    } cases[] = {{QStringLiteral("-32768"), -32768}, {QStringLiteral("32767"), 32767}, {QStringLiteral("2.5"), 2},
                 {QStringLiteral("3.5"), 4},         {QStringLiteral(" 7 "), 7},       {QStringLiteral("-0"), 0}};
    int16_t x = 1;
    for (const Case &c : cases) {
        placeMonster(++x, 12, 'G', QStringLiteral("1"), c.text);
        // New monsters are appended, so the entry at the current count is the one just placed.
        EXPECT_EQ(ws().Monsters[ws().MonsterCount].Order, c.order) << c.text.toStdString();
    }
    EXPECT_TRUE(dialogs.messages().empty());
}

// The two records differ in kind, level, order, waiting and facing, so a control still showing the
// first monster is noticed when the second opens.
TEST_F(MonsterDialogTest, OpeningOnAMonsterPresetsTheControls)
{
    arrange([](Question &q) {
        q.Monsters[1] = MonsterRec{14, 2, 7, 8, 1, 1, kTrue, -4};
        q.Monsters[2] = MonsterRec{1, 3, 9, 8, -1, 0, kFalse, 300};
        q.MonsterCount = 2;
    });
    pressMonster(7, 8, [](Form14 &d) {
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("N ぬすりん"));
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("2"));
        EXPECT_EQ(d.Label2->text(), kNamePrefix + QStringLiteral("ぬすり～の "));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("-4"));
        EXPECT_TRUE(d.Check1->isChecked());
        EXPECT_EQ(d.Label4->text(), picture(u"　　　", u"　＠　", u"　　＼"));
        click(d.Command2);
    });
    pressMonster(9, 8, [](Form14 &d) {
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("A 弓兵"));
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("3"));
        EXPECT_EQ(d.Label2->text(), kNamePrefix + QStringLiteral("超弩兵"));
        EXPECT_EQ(d.Text1->text(), QStringLiteral("300"));
        EXPECT_FALSE(d.Check1->isChecked());
        EXPECT_EQ(d.Label4->text(), picture(u"　　　", u"←＠　", u"　　　"));
        // Changing it: OK writes every field but the facing.
        d.Combo2->setCurrentIndex(0);
        d.Check1->setChecked(true);
        click(d.Command1);
    });
    // Kind and order were left alone and are written back unchanged, and the count of 2 shows that
    // the record was changed in place, not appended.
    EXPECT_EQ(ws().Monsters[2], (MonsterRec{1, 1, 9, 8, -1, 0, kTrue, 300}));
    EXPECT_EQ(ws().MonsterCount, 2);
    EXPECT_EQ(dlg().SelIndex, 2);
}

// Looking for a monster on the pressed cell must pass over entry 0. Otherwise the press would open
// the player's record for changing instead of adding a monster.
TEST_F(MonsterDialogTest, AMonsterGoesOnThePlayersCell)
{
    arrange([](Question &q) {
        q.Monsters[0].X = 12;
        q.Monsters[0].Y = 3;
    });
    placeMonster(12, 3, 'D');
    EXPECT_EQ(ws().MonsterCount, 1);
    EXPECT_EQ(ws().Monsters[1].Kind, 4);
    EXPECT_EQ(ws().Monsters[1].X, 12);
    EXPECT_EQ(ws().Monsters[1].Y, 3);
    EXPECT_EQ(ws().Monsters[0].Kind, kPlayerKind);
    EXPECT_EQ(ws().Monsters[0].X, 12);
}

// A list without a selection must not be read when OK stores. Kind 7 with level 7 is the mixed
// case: the kind is selected at entry 5, the level is not, and the name falls back to the question
// mark.
TEST_F(MonsterDialogTest, ARecordTheListsDoNotOfferOpensWithoutFailing)
{
    // Kind 3 has no label, level 7 no entry; kind 30 lies beyond the catalogue.
    struct Case {
        int16_t kind, level;
        int kindEntry; // -1: no selection
        int levelEntry;
    } cases[] = {{3, 7, -1, -1}, {3, 2, -1, 1}, {7, 7, 5, -1}, {30, 0, -1, -1}, {-5, -32768, -1, -1}};
    for (const Case &c : cases) {
        arrange([&](Question &q) {
            q.Monsters[1] = MonsterRec{c.kind, c.level, 4, 4, 0, 1, kFalse, 5};
            q.MonsterCount = 1;
        });
        pressMonster(4, 4, [&](Form14 &d) {
            EXPECT_EQ(d.Combo1->currentIndex(), c.kindEntry) << c.kind << "/" << c.level;
            EXPECT_EQ(d.Combo2->currentIndex(), c.levelEntry) << c.kind << "/" << c.level;
            EXPECT_EQ(d.Label2->text(), kNamePrefix + QStringLiteral("？"));
            // One real change is made, so the comparison shows that OK did store the record and
            // still kept the odd kind and level.
            typeInto(d.Text1, QStringLiteral("9"));
            click(d.Command1);
        });
        // The fields without a choice keep what the file brought.
        EXPECT_EQ(ws().Monsters[1], (MonsterRec{c.kind, c.level, 4, 4, 0, 1, kFalse, 9}));
    }

    // A new monster after such a record starts from the defaults where the
    // lists were left without a selection.
    pressMonster(8, 8, [](Form14 &d) {
        EXPECT_EQ(d.Combo1->currentText(), QStringLiteral("G ゴブリン"));
        EXPECT_EQ(d.Combo2->currentText(), QStringLiteral("1"));
        EXPECT_EQ(d.Label2->text(), kNamePrefix + QStringLiteral("ゴブリン"));
        click(d.Command1);
    });
    // The last case left both lists without a selection, so kind 7 and level 1 can come only from
    // the defaults.
    EXPECT_EQ(ws().Monsters[ws().MonsterCount].Kind, 7);
    EXPECT_EQ(ws().Monsters[ws().MonsterCount].Level, 1);
}

// Delete comes last because the other two buttons need the monster still in place.
TEST_F(MonsterDialogTest, ThePressedCellIsRepaintedAfterEveryButton)
{
    fillMonsters(1);
    editor->painter().RedrawMap();
    struct Case {
        QPushButton *Form14::*button;
        bool monsterStays;
    } cases[] = {{&Form14::Command2, true}, {&Form14::Command1, true}, {&Form14::Command3, false}};
    for (const Case &c : cases) {
        markCell(2, 5);
        pressMonster(2, 5, [&](Form14 &d) { click(d.*c.button); });
        // Two checks are needed: the first shows that the marker is gone, the second whether the
        // glyph was drawn again or the cell left without it.
        EXPECT_NE(cellPixel(2, 5, 2, 2), qRgb(1, 2, 3) | 0xFF000000);
        EXPECT_EQ(cellHasColour(2, 5, MapPainter::levelColor(1)), c.monsterStays);
    }
}

// The close button and Escape have to act like Cancel, even with a changed order field.
TEST_F(MonsterDialogTest, ClosingTheWindowStoresNothing)
{
    pressMonster(3, 3, [](Form14 &d) {
        typeInto(d.Text1, QStringLiteral("44"));
        d.close();
    });
    EXPECT_EQ(ws().MonsterCount, 0);
    pressMonster(3, 3, [](Form14 &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(ws().MonsterCount, 0);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

} // namespace
} // namespace kwe::test

namespace kwe::test {
namespace {

TEST_F(MonsterDialogTest, AfterADeleteByMouseTheNextOpeningStartsOffTheButtons)
{
    // Calling click() on a button does not move the focus, so this opening leaves none on a
    // button. The delete that follows uses a real mouse click, because that does move it.
    pressMonster(3, 3, [](Form14 &d) { d.Command1->click(); });
    ASSERT_EQ(ws().MonsterCount, 1);
    pressMonster(3, 3, [](Form14 &d) { QTest::mouseClick(d.Command3, Qt::LeftButton); });
    ASSERT_EQ(ws().MonsterCount, 0);
    // The dialog remembers its focus widget while hidden. Without this state the rest of the test
    // would prove nothing.
    ASSERT_EQ(dlg().focusWidget(), dlg().Command3) << "the click gave the button the focus";

    // The next opening starts on the kind list; Enter there is OK.
    pressMonster(6, 6, [](Form14 &d) {
        EXPECT_EQ(d.focusWidget(), d.Combo1);
        // Return on the kind list goes to the default button, OK. With the focus still on Delete,
        // the same key could press Delete instead.
        QTest::keyClick(d.focusWidget(), Qt::Key_Return);
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(ws().MonsterCount, 1);
    EXPECT_EQ(ws().Monsters[1].X, 6);
}

} // namespace
} // namespace kwe::test
