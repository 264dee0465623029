#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace kwe {

// File names as the system holds them are bytes, mostly but not always UTF-8:
// old Japanese archives hold Shift_JIS names. Qt decodes a name that is not
// UTF-8 with replacement characters, which name no file, and leaves such
// names out of its folder listings. These functions turn a name into text
// and back without losing a byte: UTF-8 reads as itself, and every byte that
// is not part of well-formed UTF-8 reads as one of the lone surrogates
// U+DC80..U+DCFF, which shows as a replacement character. Only the file layer
// may turn such a text into a name again; Qt's own file functions cannot open
// it.

// The text of a name's bytes.
QString decodeFileName(QByteArrayView bytes);

// The bytes of a name that decodeFileName gave, exactly; any other text as
// UTF-8.
QByteArray encodeFileName(QStringView name);
// The same, added to the end of `bytes`.
void appendFileNameBytes(QByteArray &bytes, QStringView name);

// A name as a list of files shows it: a UTF-8 name as itself; any other name,
// as old Japanese archives hold them, read as Shift_JIS (code page 932) where
// its bytes are that, else with replacement characters.
QString displayedFileName(QByteArrayView bytes);

// The path from the root: a relative path is taken from the working folder,
// and "." and ".." parts are taken out, as QFileInfo::absoluteFilePath does,
// but with the folder's own bytes kept.
QString absoluteFileName(const QString &path);

} // namespace kwe
