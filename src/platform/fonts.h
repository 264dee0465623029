#pragma once

class QFont;

namespace kwe {

// Maps the font names the layouts use to installed fonts of the same kind:
// "ＭＳ ゴシック" and "FixedSys" to IPAGothic, "ＭＳ Ｐゴシック" to IPAPGothic.
// The editor's own windows ask for the installed names (controls.h); the
// mapping serves whatever still asks for the layouts' names. Run once, after
// the QApplication exists and before any window is made.
void installFontSubstitutions();

// Loads Qt's own Japanese translation so that standard buttons and the file
// dialog read in Japanese. The editor's own texts are not translated.
void installJapaneseTranslation();

// The font the map glyphs and the facing picture are drawn in: full-width
// glyphs of 16 pixels' advance.
QFont mapGlyphFont();

} // namespace kwe
