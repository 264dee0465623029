/*
 * Sets up the application's font substitutions and Qt's Japanese texts, and builds the map's font
 * anew at each call.
 */
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QTranslator>

namespace kwe {

void installFontSubstitutions()
{
    QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"));
    QFont::insertSubstitution(QStringLiteral("FixedSys"), QStringLiteral("IPAGothic"));
}

void installJapaneseTranslation()
{
    // installTranslator takes no ownership, so the application is made the parent and keeps the
    // translator alive.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QFont mapGlyphFont()
{
    QFont font(QStringLiteral("IPAGothic"));
    // In pixels, not points, so that the size does not follow the screen's resolution.
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

} // namespace kwe
