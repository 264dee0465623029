#include "shell/question_tiles.h"

#include <algorithm>

#include <QFontMetrics>
#include <QPainter>

#include "file/format/question_file.h"
#include "map/map_render.h"
#include "model/set_checker.h"
#include "platform/controls.h"
#include "platform/text.h"

namespace kwe {

namespace {

constexpr int kTextPixels = 12;
constexpr int kLineHeight = 16;
constexpr int kStatusTop = kTileSize.height() - kLineHeight;
constexpr int kBadgePadding = 4;
constexpr int kBadgeGap = 3;
constexpr int kHighestStars = 6;
constexpr QRgb kText = 0xFF000000;

QFont tileFont(bool bold = false)
{
    QFont font = proportionalGothicFont(9);
    font.setPixelSize(kTextPixels);
    font.setBold(bold);
    return font;
}

QString numberText(int number)
{
    return QStringLiteral("Ｑ%1").arg(number);
}

// A title is one line on its tile, whatever a file put into it.
QString oneLine(QString title)
{
    for (QChar &c : title)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QChar(u' ');
    return title;
}

// The title cut with an ellipsis to the width. A long title (a file's may
// run to hundreds of characters) is measured only as far as the part that
// overflows: cutting a start that is already too wide gives what cutting
// the whole would, at a fraction of the shaping.
QString elidedTitle(const QString &title, const QFontMetrics &metrics, int width)
{
    for (qsizetype part = 32; part < title.size(); part *= 2) {
        const QString start = title.left(part);
        const QString cut = metrics.elidedText(start, Qt::ElideRight, width);
        if (cut != start)
            return cut;
    }
    return metrics.elidedText(title, Qt::ElideRight, width);
}

} // namespace

TileFacts tileFacts(int number, const Question &stored, const Catalogues &catalogues)
{
    TileFacts facts;
    facts.number = number;
    facts.title = qs(stored.Title);
    facts.difficulty = stored.Difficulty;
    facts.turnLimit = stored.TurnLimit;
    facts.empty = isEmptyQuestion(stored);
    for (const Finding &f : checkQuestion(number, stored, catalogues, titleFitsFile))
        ++(f.level == FindingLevel::Error ? facts.errors : facts.cautions);
    return facts;
}

std::vector<TileBadge> tileBadges(const TileFacts &facts)
{
    // An empty question's one finding says that it is empty: the badge
    // says so instead of counting it.
    if (facts.empty)
        return {{QStringLiteral("空"), kEmptyBadgeColor}};
    std::vector<TileBadge> badges;
    if (facts.errors > 0)
        badges.push_back({QStringLiteral("エラー %1").arg(facts.errors), kErrorBadgeColor});
    if (facts.cautions > 0)
        badges.push_back({QStringLiteral("注意 %1").arg(facts.cautions), kCautionBadgeColor});
    return badges;
}

QString tileStatusLine(const TileFacts &facts)
{
    // The stars the difficulty label shows; a difficulty beyond what the
    // editor offers (only a file brings one) as its number.
    const QString difficulty = facts.difficulty >= 1 && facts.difficulty <= kHighestStars
                                   ? QString(facts.difficulty, QChar(u'★'))
                                   : QStringLiteral("難易度 %1").arg(facts.difficulty);
    const QString limit =
        facts.turnLimit > 0 ? QStringLiteral("制限 %1").arg(facts.turnLimit) : QStringLiteral("制限 無限");
    return difficulty + QStringLiteral("　") + limit;
}

QImage tilePicture(const Question &shown, const Catalogues &catalogues, MapRenderer &renderer)
{
    return halfSize(renderer.render(shown, catalogues));
}

QImage questionTile(const QImage &picture, const TileFacts &facts)
{
    QImage tile(kTileSize, QImage::Format_RGB32);
    tile.fill(kTileBackground);
    QPainter painter(&tile);
    painter.setPen(QColor::fromRgb(kText));

    const QFont bold = tileFont(true), plain = tileFont();
    const QRect firstLine(0, 0, kTileSize.width(), kLineHeight);
    const QString number = numberText(facts.number);
    painter.setFont(bold);
    painter.drawText(firstLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, number);
    const int titleLeft = QFontMetrics(bold).horizontalAdvance(numberText(10)) + 6;
    painter.setFont(plain);
    const QFontMetrics metrics(plain);
    const QString title = elidedTitle(oneLine(facts.title), metrics, kTileSize.width() - titleLeft);
    painter.drawText(firstLine.adjusted(titleLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     title);

    painter.drawImage(kTilePicture.topLeft(), picture);

    const QRect statusLine(0, kStatusTop, kTileSize.width(), kLineHeight);
    painter.drawText(statusLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, tileStatusLine(facts));
    // The badges from the right edge leftwards, the last one rightmost.
    const std::vector<TileBadge> badges = tileBadges(facts);
    int right = kTileSize.width();
    painter.setRenderHint(QPainter::Antialiasing);
    for (auto badge = badges.rbegin(); badge != badges.rend(); ++badge) {
        const int width = metrics.horizontalAdvance(badge->text) + 2 * kBadgePadding;
        const QRect box(right - width, kStatusTop, width, kLineHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgb(badge->color));
        painter.drawRoundedRect(box, 3, 3);
        painter.setPen(QColor::fromRgb(badge->color == kErrorBadgeColor ? 0xFFFFFFFF : kText));
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, badge->text);
        right = box.left() - kBadgeGap;
    }
    return tile;
}

QRect tilePlace(int index, int columns)
{
    const int c = std::max(columns, 1);
    return QRect(QPoint((index % c) * kTileCell.width() + kTileMargin, (index / c) * kTileCell.height() + kTileMargin),
                 kTileSize);
}

QSize tileGridSize(int columns)
{
    const int c = std::clamp(columns, 1, kQuestionCount);
    const int rows = (kQuestionCount + c - 1) / c;
    return QSize(c * kTileCell.width(), rows * kTileCell.height());
}

QImage contactSheet(const QuestionBank &stored, const Catalogues &catalogues)
{
    QImage sheet(tileGridSize(kContactSheetColumns), QImage::Format_RGB32);
    sheet.fill(kTileBackground);
    MapRenderer renderer;
    QPainter painter(&sheet);
    for (int q = 0; q < kQuestionCount; ++q) {
        const Question &question = stored[static_cast<size_t>(q)];
        painter.drawImage(
            tilePlace(q, kContactSheetColumns).topLeft(),
            questionTile(tilePicture(question, catalogues, renderer), tileFacts(q + 1, question, catalogues)));
    }
    return sheet;
}

} // namespace kwe
