/*
 * Turns a region into clipboard data, as encoded text with a PNG beside it, and reads a region
 * back from the text alone.
 */
#include "shell/region_clipboard.h"

#include <string>

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "file/format/region_text.h"
#include "model/region.h"

namespace kwe {

namespace {

QString regionFormat()
{
    return QString::fromLatin1(kRegionMimeType.data(), static_cast<qsizetype>(kRegionMimeType.size()));
}

} // namespace

QMimeData *regionMimeData(const Region &region, const QImage &picture)
{
    const std::optional<std::string> text = encodeRegionText(region);
    if (!text)
        return nullptr;
    // From here the caller owns the data, until it is handed to the clipboard.
    auto *data = new QMimeData;
    data->setData(regionFormat(), QByteArray(text->data(), static_cast<qsizetype>(text->size())));
    QByteArray png;
    QBuffer buffer(&png);
    // The picture is optional: when it cannot be encoded, the data still goes out with the text,
    // which is all that a paste reads.
    if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
        data->setData(QStringLiteral("image/png"), png);
    return data;
}

bool putRegionOnClipboard(const Region &region, const QImage &picture)
{
    QMimeData *data = regionMimeData(region, picture);
    // The clipboard is not touched before there is data, so a region that cannot be encoded leaves
    // its earlier contents in place.
    if (!data)
        return false;
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

std::optional<Region> regionOnClipboard()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasFormat(regionFormat()))
        return std::nullopt;
    const QByteArray text = data->data(regionFormat());
    RegionTextRead read = decodeRegionText(std::string_view(text.constData(), static_cast<size_t>(text.size())));
    return std::move(read.region);
}

} // namespace kwe
