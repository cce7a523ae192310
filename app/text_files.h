#pragma once
// Text files as the editor holds them: single-byte ISO 8859-1, so every byte of a file is one
// character of the memo and back again; a line ends at CR LF, LF or a lone CR when read, and
// every line is written with CR LF. Saves go through a temporary file renamed over the target,
// so a failure leaves the old file as it was.
#include <QByteArray>
#include <QString>

class QPlainTextEdit;

namespace meldoran {

// The memo text of a file's bytes: its lines joined with '\n' (no line after the last line end).
QString MemoTextOfBytes(const QByteArray& bytes);
// The file bytes of a memo text: every line (the memo's '\n' separates them) ended by CR LF.
// An empty text has no lines. Characters beyond ISO 8859-1 (typed or pasted) become '?'.
QByteArray BytesOfMemoText(const QString& text);

// The text of the memo with every character as typed or loaded ('\n' between the lines):
// unlike QPlainTextEdit::toPlainText, a non-breaking space (byte 0xA0) stays what it is.
QString MemoText(const QPlainTextEdit& memo);

// The memo text of the file at path; throws IoError ("Cannot open file NAME: reason").
QString LoadTextFile(const QString& path);
// Writes the memo text to path atomically; throws IoError ("Cannot write file NAME: reason").
void SaveTextFile(const QString& path, const QString& text);

}  // namespace meldoran
