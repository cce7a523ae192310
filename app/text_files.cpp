#include "app/text_files.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTextDocument>

#include "app/qt_platform.h"
#include "common/errors.h"

namespace meldoran {

QString MemoTextOfBytes(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      text += QChar('\n');
    } else {
      text += QChar(static_cast<unsigned char>(c));
    }
  }
  if (text.endsWith(QChar('\n'))) text.chop(1);
  return text;
}

QByteArray BytesOfMemoText(const QString& text) {
  if (text.isEmpty()) return {};
  QByteArray bytes;
  bytes.reserve(text.size() + text.count(QChar('\n')) + 2);
  for (QChar c : text) {
    if (c == QChar('\n')) {
      bytes += "\r\n";
    } else {
      bytes += c.unicode() <= 0xFF ? static_cast<char>(c.unicode()) : '?';
    }
  }
  bytes += "\r\n";
  return bytes;
}

QString MemoText(const QPlainTextEdit& memo) {
  QString text = memo.document()->toRawText();
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QChar('\n');
  }
  return text;
}

QString LoadTextFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw IoError("open", PathBytes(QDir::toNativeSeparators(path)), PathBytes(file.errorString()));
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    throw IoError("read", PathBytes(QDir::toNativeSeparators(path)), PathBytes(file.errorString()));
  }
  return MemoTextOfBytes(bytes);
}

namespace {

// A write that stops short (a disk that fills up part way) reports no error of its own; the
// next write of the rest does, with the system's reason.
bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
  qint64 written = 0;
  while (written < bytes.size()) {
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) return false;
    written += n;
  }
  return true;
}

}  // namespace

void SaveTextFile(const QString& path, const QString& text) {
  QSaveFile file(path);
  const QByteArray bytes = BytesOfMemoText(text);
  if (!file.open(QIODevice::WriteOnly) || !WriteAll(file, bytes) || !file.commit()) {
    const QString reason = file.errorString();
    file.cancelWriting();
    throw IoError("write", PathBytes(QDir::toNativeSeparators(path)), PathBytes(reason));
  }
}

}  // namespace meldoran
