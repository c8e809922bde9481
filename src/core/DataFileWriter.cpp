#include "core/DataFileWriter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <charconv>
#include <cmath>
#include <string>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::DataFile)
};

// Unicode characters whose JIS code CP932 maps to a different character.
constexpr std::pair<char16_t, char16_t> kTwins[] = {
    {u'\u301C', u'\uFF5E'},  // wave dash -> fullwidth tilde
    {u'\u2212', u'\uFF0D'},  // minus sign -> fullwidth hyphen-minus
    {u'\u2016', u'\u2225'},  // double vertical line -> parallel to
    {u'\u2014', u'\u2015'},  // em dash -> horizontal bar
    {u'\u00A2', u'\uFFE0'},  // cent
    {u'\u00A3', u'\uFFE1'},  // pound
    {u'\u00AC', u'\uFFE2'},  // not sign
    {u'\u00A6', u'\uFFE4'},  // broken bar
    {u'\u00A5', u'\uFFE5'},  // yen: the full-width yen keeps its look
    {u'\u203E', u'\uFFE3'},  // overline: the full-width macron
};

// The text's CP932 bytes, or nullopt with the first character that has
// none.
// Encodes texts to CP932 with one encoder for the whole file; a text equal
// to the one before (marks mostly are) reuses its bytes.
class Cp932Texts {
 public:
  // The bytes of the text, valid until the next call; null when a
  // character has no CP932 code (*bad names it).
  const QByteArray *encode(const QString &text, QString *bad) {
    if (haveLast_ && text == lastText_) return &lastBytes_;
    const QString mapped = toCp932Twins(text);
    lastBytes_ = encoder_.encode(mapped);
    haveLast_ = !encoder_.hasError();
    if (!haveLast_) {
      *bad = firstUnencodable(mapped);
      return nullptr;
    }
    lastText_ = text;
    return &lastBytes_;
  }

 private:
  // The first character CP932 has no code for, found one code point at a
  // time.
  static QString firstUnencodable(const QString &mapped) {
    for (qsizetype i = 0; i < mapped.size();) {
      const qsizetype n = mapped.at(i).isHighSurrogate() && i + 1 < mapped.size() ? 2 : 1;
      const QString one = mapped.mid(i, n);
      QStringEncoder single("windows-31j", QStringConverter::Flag::Stateless);
      const QByteArray ignored = single.encode(one);
      if (single.hasError()) return one;
      i += n;
    }
    return QString();
  }

  QStringEncoder encoder_{"windows-31j", QStringConverter::Flag::Stateless};
  bool haveLast_ = false;
  QString lastText_;
  QByteArray lastBytes_;
};

// Why a text cannot be written as a quoted item.
enum class Unwritable { None, Character, LineBreak };

// A quoted item: the text between double quotes, which it cannot contain,
// on one line, which a CR or LF would end (the rest of the text would be
// read as the next items, and every row after it out of step).
Unwritable appendQuoted(std::string &out, Cp932Texts &texts, const QString &text, QString *bad) {
  if (text.contains(u'\r') || text.contains(u'\n')) return Unwritable::LineBreak;
  if (text.contains(u'"')) {
    *bad = QStringLiteral("\"");
    return Unwritable::Character;
  }
  const QByteArray *bytes = texts.encode(text, bad);
  if (!bytes) return Unwritable::Character;
  out += '"';
  out.append(bytes->constData(), static_cast<size_t>(bytes->size()));
  out += '"';
  return Unwritable::None;
}

void appendNumber(std::string &out, float value) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

void appendNumber(std::string &out, std::int32_t value) {
  char buf[16];
  const auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, static_cast<size_t>(r.ptr - buf));
}

}  // namespace

QString toCp932Twins(const QString &text) {
  QString out = text;  // shared until a twin is found
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c < 0xA2) continue;
    for (const auto &[from, to] : kTwins) {
      if (c == from) {
        out[i] = QChar(to);
        break;
      }
    }
  }
  return out;
}

Result<QByteArray> encodeDataFile(const DataFileContent &content) {
  std::string out;
  out.reserve(content.rows.size() * 24 + 64);
  QString bad;
  Cp932Texts texts;
  Unwritable why = Unwritable::None;
  auto refuse = [&](const QString &what) {
    return Result<QByteArray>::failed(
        why == Unwritable::LineBreak ? Tx::tr("%1に改行文字があるため、ファイルに書けません").arg(what)
                                     : Tx::tr("%1にファイルに書けない文字があります: 「%2」").arg(what, bad));
  };
  if ((why = appendQuoted(out, texts, content.valueHeading, &bad)) != Unwritable::None) {
    return refuse(Tx::tr("見出し"));
  }
  out += ',';
  if ((why = appendQuoted(out, texts, content.title, &bad)) != Unwritable::None) {
    return refuse(Tx::tr("表題"));
  }
  out += ',';
  appendNumber(out, static_cast<std::int32_t>(content.rows.size()));
  out += ',';
  appendNumber(out, static_cast<std::int32_t>(content.dataFormat));
  out += "\r\n";
  std::int32_t i = 0;
  for (const DataFileRow &row : content.rows) {
    ++i;
    if (!std::isfinite(row.value)) {
      return Result<QByteArray>::failed(
          Tx::tr("%1 行目の数値が範囲を越えているため、ファイルに書けません").arg(i));
    }
    appendNumber(out, row.value);
    out += ',';
    appendNumber(out, row.count);
    out += ',';
    if ((why = appendQuoted(out, texts, row.mark, &bad)) != Unwritable::None) {
      return refuse(Tx::tr("%1 行目の故障モード").arg(i));
    }
    out += "\r\n";
  }
  return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

QString headingForFile(const QString &heading) {
  QString out = heading;
  out.replace(u'"', u'\uFF02');
  return out;
}

namespace {

// Whether the open save file writes the target itself (the fallback for a
// folder that refuses a temporary file) rather than a temporary file.
bool writesInPlace(const QSaveFile &file, const QString &path) {
#ifdef Q_OS_UNIX
  struct stat opened {};
  struct stat target {};
  return file.handle() >= 0 && fstat(file.handle(), &opened) == 0 &&
         stat(QFile::encodeName(path).constData(), &target) == 0 && opened.st_dev == target.st_dev &&
         opened.st_ino == target.st_ino;
#else
  (void)file;
  (void)path;
  return false;
#endif
}

// What kept the save file from opening, in the user's terms: the folder,
// the file, or the temporary file beside it.
QString openFailure(const QString &path, const QString &error) {
  const QFileInfo file(path);
  const QFileInfo folder(file.absolutePath());
  // No folder to write into, or a folder standing at the path itself.
  if (!folder.isDir() || file.isDir()) return Tx::tr("ファイルを作成できません。\n%1\n(%2)").arg(path, error);
  const bool folderWritable = folder.isWritable();
  if (file.exists() && !file.isWritable()) {
    return folderWritable ? Tx::tr("ファイルへの書き込みが許可されていないため、保存できません。\n%1\n(%2)")
                                .arg(path, error)
                          : Tx::tr("フォルダーにもファイルにも書き込めないため、保存できません。\n%1\n(%2)")
                                .arg(path, error);
  }
  if (!folderWritable) {
    return file.exists() ? Tx::tr("ファイルに書き込めません。\n%1\n(%2)").arg(path, error)
                         : Tx::tr("フォルダーに書き込めないため、ファイルを作成できません。\n%1\n(%2)")
                               .arg(path, error);
  }
  return Tx::tr("保存用の一時ファイルをフォルダーに作成できません。\n%1\n(%2)")
      .arg(folder.absoluteFilePath(), error);
}

}  // namespace

Status saveDataFile(const QString &path, const QByteArray &bytes, bool inPlace) {
  QSaveFile file(path);
  // A folder the user may not write to, holding files the user may write
  // (a shared folder), takes no temporary file: the file is then written in
  // place. Qt falls back only when the folder refuses the temporary file
  // for want of permission.
  file.setDirectWriteFallback(inPlace);
  // Unbuffered, so that a short write (a full disk) shows in write()'s
  // count; a buffered one can be lost in the flush at commit.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return Status::failed(openFailure(path, file.errorString()));
  }
  // Written in place, a failure part-way has already changed the file.
  const bool wroteInPlace = inPlace && writesInPlace(file, path);
  auto fail = [&](const char *atomicText, const char *inPlaceText) {
    return Status::failed(Tx::tr(wroteInPlace ? inPlaceText : atomicText).arg(path, file.errorString()));
  };
  if (file.write(bytes) != bytes.size()) {
    // The reason first: cancelling replaces it.
    const Status failed = fail(
        QT_TRANSLATE_NOOP("velk::DataFile", "ファイルに書き込めません。\n%1\n(%2)"),
        QT_TRANSLATE_NOOP("velk::DataFile",
                          "ファイルに書き込めません。ファイルは途中までしか書かれていません。\n%1\n(%2)"));
    file.cancelWriting();
    return failed;
  }
  if (!file.commit()) {
    return fail(
        QT_TRANSLATE_NOOP("velk::DataFile", "ファイルを保存できません。\n%1\n(%2)"),
        QT_TRANSLATE_NOOP("velk::DataFile",
                          "ファイルを保存できません。途中までしか書かれていない場合があります。\n%1\n(%2)"));
  }
  return Status::done();
}

}  // namespace velk
