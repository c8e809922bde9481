#include "core/DataFile.h"

#include "core/NumberText.h"

#include <QFile>
#include <QFileInfo>
#include <QLatin1String>
#include <QStringDecoder>

#include <QCoreApplication>
#include <algorithm>
#include <utility>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::DataFile)
};
}  // namespace

namespace {

QString formatMismatch() {
  return Tx::tr("入力形式が違います。");
}

QString contentError(qint64 line, const QString &detail) {
  return Tx::tr("ファイルの内容が正しくありません。\n（%1 行目：%2）").arg(QString::number(line), detail);
}

// An item that should be a number and is not, named as it stands.
QString notANumber(QStringView text) {
  return Tx::tr("「%1」は数値として読めません").arg(text);
}

// A header's whole number (row count, data format): nullopt when the item
// is not a number as a whole or lies beyond the 32-bit range.
std::optional<std::int32_t> headerNumber(QStringView text) {
  const std::optional<double> number = wholeNumericValue(text);
  return number ? countFromNumber(*number) : std::nullopt;
}

QString truncatedDetail() {
  return Tx::tr("ファイルが途中で終わっています");
}

void setMessage(QString *message, QString text) {
  if (message) *message = std::move(text);
}

bool isBlank(QChar c) {
  return c == u' ' || c == u'\t';
}

bool isLineEnd(QChar c) {
  return c == u'\r' || c == u'\n';
}

}  // namespace

DataFileReader::DataFileReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

Result<QByteArray> DataFileReader::loadBytes(const QString &path) {
  return loadFileBytes(path, kMaxFileBytes);
}

Result<QByteArray> loadFileBytes(const QString &path, qint64 maxBytes) {
  const QString unreadable = Tx::tr("ファイルが読み込めません。");
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists()) {
    return Result<QByteArray>::failed(Tx::tr("ファイルがありません"));
  }
  // A folder, a device or a pipe: opening a pipe would block, and a device
  // such as /dev/zero never ends.
  if (!info.isFile()) {
    return Result<QByteArray>::failed(unreadable);
  }
  const QString tooLarge = unreadable + Tx::tr("\n（ファイルが大きすぎます）");
  if (info.size() > maxBytes) {
    return Result<QByteArray>::failed(tooLarge);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return Result<QByteArray>::failed(unreadable);
  }
  // One byte beyond the limit tells a file that grew since the size check.
  QByteArray bytes = file.read(maxBytes + 1);
  if (file.error() != QFileDevice::NoError) {
    return Result<QByteArray>::failed(unreadable);
  }
  if (bytes.size() > maxBytes) {
    return Result<QByteArray>::failed(tooLarge);
  }
  return bytes;
}

Status DataFileReader::decode() {
  // Stateless: a lead byte cut off at the end of the input is an error
  // instead of being held back for input that never comes.
  QStringDecoder decoder("windows-31j", QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) {
    return Status::failed(Tx::tr("ファイルが読み込めません。\n（Shift-JIS の文字コード表が使えません）"));
  }
  text_ = decoder.decode(bytes_);
  if (!decoder.hasError()) return Status::done();

  // Some bytes are not CP932: find the first line holding them. The text
  // is rebuilt from the lines before it and ends where that line starts;
  // nothing at or after it is ever read, since reaching it is refused.
  // Lines are split on the bytes CR and LF, which are never the second
  // byte of a character, and counted as the item reader counts them.
  // Each line gets a decoder of its own: Qt 6.4's ICU decoder keeps
  // reporting an error after resetState(), and a moved one stops reporting.
  text_.clear();
  const char *b = bytes_.constData();
  const qsizetype n = bytes_.size();
  qsizetype start = 0;
  for (qint64 line = 1;; ++line) {
    qsizetype end = start;
    while (end < n && b[end] != '\r' && b[end] != '\n') ++end;
    QStringDecoder lineDecoder("windows-31j", QStringConverter::Flag::Stateless);
    const QString lineText = lineDecoder.decode(QByteArrayView(b + start, end - start));
    if (lineDecoder.hasError()) {
      badLine_ = line;
      break;
    }
    text_ += lineText;
    // Every line decodes on its own (not expected, as the whole file did
    // not): the rebuilt text is complete and valid.
    if (end >= n) break;
    qsizetype next = end + 1;
    if (b[end] == '\r' && next < n && b[next] == '\n') ++next;
    text_ += QLatin1String(b + end, next - end);
    start = next;
  }
  return Status::done();
}

void DataFileReader::consumeLineEnd(Cursor &c) const {
  if (text_[c.pos] == u'\r' && c.pos + 1 < text_.size() && text_[c.pos + 1] == u'\n') ++c.pos;
  ++c.pos;
  ++c.line;
  c.lineStarted = false;
}

DataFileReader::Read DataFileReader::nextItem(Cursor &c, bool firstOfRecord, Item *item,
                                              QString *message) const {
  const QChar *s = text_.constData();
  const qsizetype n = text_.size();
  bool emptyItem = false;
  for (;;) {
    while (c.pos < n && isBlank(s[c.pos])) ++c.pos;
    if (c.pos >= n) break;
    if (isLineEnd(s[c.pos])) {
      if (c.afterComma) {
        emptyItem = true;
        break;
      }
      consumeLineEnd(c);  // a blank line: items consume their own line end
      continue;
    }
    break;
  }

  if (badLine_ != 0 && c.line >= badLine_) {
    setMessage(message, contentError(badLine_, Tx::tr("Shift-JIS として読めない文字があります")));
    return Read::Failed;
  }

  if (emptyItem) {
    *item = {QStringView(), c.line};
    c.afterComma = false;
    consumeLineEnd(c);
    return Read::Ok;
  }
  if (c.pos >= n) {
    // A new record starts on a new line unless the last one ended with it.
    const qint64 line = firstOfRecord && c.lineStarted ? c.line + 1 : c.line;
    setMessage(message, contentError(line, truncatedDetail()));
    return Read::Failed;
  }

  item->line = c.line;
  c.lineStarted = true;
  if (s[c.pos] == u'"') {
    const qsizetype start = ++c.pos;
    while (c.pos < n && s[c.pos] != u'"' && !isLineEnd(s[c.pos])) ++c.pos;
    if (c.pos >= n) {
      // The file ends inside the quotes: a file cut short, whose last text
      // would otherwise be read cut short too.
      setMessage(message, contentError(item->line, truncatedDetail()));
      return Read::Failed;
    }
    item->text = QStringView(s + start, c.pos - start);
    // Whatever follows the closing quote, up to the delimiter, is ignored.
    while (c.pos < n && s[c.pos] != u',' && !isLineEnd(s[c.pos])) ++c.pos;
  } else {
    const qsizetype start = c.pos;
    while (c.pos < n && s[c.pos] != u',' && !isLineEnd(s[c.pos])) ++c.pos;
    qsizetype end = c.pos;
    while (end > start && isBlank(s[end - 1])) --end;
    item->text = QStringView(s + start, end - start);
  }

  c.afterComma = false;
  if (c.pos < n) {
    if (s[c.pos] == u',') {
      ++c.pos;
      c.afterComma = true;
    } else {
      consumeLineEnd(c);
    }
  }
  return Read::Ok;
}

DataFileReader::Read DataFileReader::nextRow(Cursor &c, DataFileRow *row, QString *message) const {
  Item item;
  if (nextItem(c, true, &item, message) == Read::Failed) return Read::Failed;
  // A value or a count is a number as a whole: "12,500" or "abc" is
  // refused, never read as 12 or 0.
  const std::optional<double> number = wholeNumericValue(item.text);
  if (!number) {
    setMessage(message, contentError(item.line, notANumber(item.text)));
    return Read::Failed;
  }
  const std::optional<float> value = toSingle(*number);
  if (!value) {
    setMessage(message, contentError(item.line, Tx::tr("数値が範囲を越えています")));
    return Read::Failed;
  }
  if (nextItem(c, false, &item, message) == Read::Failed) return Read::Failed;
  const std::optional<double> countNumber = wholeNumericValue(item.text);
  if (!countNumber) {
    setMessage(message, contentError(item.line, notANumber(item.text)));
    return Read::Failed;
  }
  const std::optional<std::int32_t> count = countFromNumber(*countNumber);
  if (!count) {
    setMessage(message, contentError(item.line, Tx::tr("件数が範囲を越えています")));
    return Read::Failed;
  }
  if (nextItem(c, false, &item, message) == Read::Failed) return Read::Failed;
  row->value = *value;
  row->count = *count;
  // Marks repeat from row to row: the same text shares one string.
  if (row->mark != item.text) row->mark = item.text.toString();
  return Read::Ok;
}

Status DataFileReader::readHeader() {
  if (headerState_ == HeaderState::NotRead) {
    const Status header = parseHeader();
    headerState_ = header ? HeaderState::Read : HeaderState::Failed;
    headerMessage_ = header.message();
    bytes_ = QByteArray();  // only the decoded text is read from here on
  }
  if (headerState_ == HeaderState::Read) return Status::done();
  return Status::failed(headerMessage_);
}

Status DataFileReader::parseHeader() {
  if (const Status decoded = decode(); !decoded) return decoded;
  Cursor c;
  Item heading, title, rowCount, format;
  QString message;
  if (nextItem(c, true, &heading, &message) == Read::Failed ||
      nextItem(c, false, &title, &message) == Read::Failed ||
      nextItem(c, false, &rowCount, &message) == Read::Failed ||
      nextItem(c, false, &format, &message) == Read::Failed) {
    return Status::failed(message);
  }
  // Format 5 belongs to another kind of file; any other value outside 1..4
  // means the header is damaged. Both are refused the same way.
  const std::optional<std::int32_t> dataFormat = headerNumber(format.text);
  if (!dataFormat || *dataFormat < 1 || *dataFormat > 4) return Status::failed(formatMismatch());
  const std::optional<std::int32_t> n = headerNumber(rowCount.text);
  if (!n || *n < 0) return Status::failed(contentError(rowCount.line, Tx::tr("行数が正しくありません")));
  header_.valueHeading = heading.text.toString();
  header_.title = title.text.toString();
  header_.rowCount = *n;
  header_.dataFormat = static_cast<std::int16_t>(*dataFormat);
  afterHeader_ = c;
  return Status::done();
}

Status DataFileReader::checkCompatible(std::int16_t levelFormat, const QString &failureMark) {
  if (const Status header = readHeader(); !header) return header;
  const std::int16_t fileFormat = header_.dataFormat;
  if (!((levelFormat == 1 && fileFormat > 1) || (levelFormat == 2 && fileFormat > 2))) return Status::done();
  Cursor c = afterHeader_;
  DataFileRow row;
  QString message;
  for (std::int32_t i = 0; i < header_.rowCount; ++i) {
    if (nextRow(c, &row, &message) == Read::Failed) return Status::failed(message);
    if (row.count > 1 || (levelFormat == 1 && row.mark != failureMark))
      return Status::failed(formatMismatch());
  }
  return Status::done();
}

Result<std::vector<DataFileRow>> DataFileReader::readRows(std::int32_t count) {
  if (const Status header = readHeader(); !header) return Result<std::vector<DataFileRow>>::failed(header);
  count = std::clamp(count, std::int32_t{0}, header_.rowCount);
  std::vector<DataFileRow> out;
  // Every item takes at least one character, so a damaged N cannot make
  // this reserve much more than the text can fill.
  out.reserve(static_cast<size_t>(std::min<qsizetype>(count, text_.size() / 3 + 1)));
  Cursor c = afterHeader_;
  DataFileRow row;
  QString message;
  for (std::int32_t i = 0; i < count; ++i) {
    if (nextRow(c, &row, &message) == Read::Failed) return Result<std::vector<DataFileRow>>::failed(message);
    out.push_back(row);
  }
  return out;
}

}  // namespace velk
