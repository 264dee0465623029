#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include "model/question.h"

namespace kwe {

// A copy of a set with unsaved changes, kept so that a killed editor's work
// comes back: the set as its file holds it, which file it belongs to and when
// it was taken.
struct RecoveryCopy {
    QByteArray setBytes; // what the question file writer made of the set
    QString setPath;     // the set's file; empty while untitled; may hold a name that is not UTF-8
    QDateTime takenAt;   // UTC, to the millisecond
};

// The recovery file: a short text header (the set's path as the base64 of
// its bytes, the time, the size and SHA-256 of the set's bytes), an empty
// line, then the set's bytes. The size and the digest let a truncated or
// damaged file be told from a whole one, so that no half of a set is ever
// taken for the whole.
QByteArray encodeRecoveryCopy(const RecoveryCopy &copy);

struct RecoveryCopyRead {
    bool ok = false;
    QString failure; // why the file is no whole recovery copy, in Japanese, when not ok
    RecoveryCopy copy;
};

// Reads the bytes of a recovery file strictly: anything but a whole file of
// this form is refused.
RecoveryCopyRead decodeRecoveryCopy(QByteArrayView bytes);

// Reads a recovery file as the editor reads set files: only a regular file of
// a size a copy can have, without waiting for a pipe. Never throws.
RecoveryCopyRead readRecoveryCopy(const QString &file);

// A set taken back from a recovery file, or why it was not.
struct RecoveredSet {
    bool ok = false;
    QString failure; // in Japanese, when not ok
    RecoveryCopy copy;
    QuestionBank bank{}; // the whole set, read by the question file reader
};

// Reads a recovery file and its set with the editor's own reader: a damaged
// or truncated copy, or one whose set the reader refuses, is refused with the
// reason, and nothing of it is given. Never throws.
RecoveredSet readRecoveredSet(const QString &file);

} // namespace kwe
