/*
 * Turns a split CSV table into levels of data rows. importCsv first checks the column mapping and
 * refuses it whole if it contradicts itself, then reads record by record, noting an unreadable one
 * in bad and going on. Records that read are gathered per level, either as rows or, under a block
 * rule, as an extreme and a count per block. A last pass moves the rows out or turns the blocks
 * into labels and rows; levels stays empty on a refusal. Callers have to look at bad as well,
 * because levels can be filled beside it.
 */
#include "core/CsvImport.h"

#include "core/NumberText.h"
#include "core/SharedState.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace velk {

namespace {
struct Tx {
  Q_DECLARE_TR_FUNCTIONS(velk::CsvImport)
};

QString textOf(std::string_view f) {
  return QString::fromUtf8(f.data(), static_cast<qsizetype>(f.size())).trimmed();
}

// The text of a column's fields, the last one kept: a mark or a level name
// repeats from row to row, and is made into a QString once a run.
class ColumnText {
 public:
  // Compares raw bytes, so a run of equal fields costs one conversion. The reference is to text_,
  // which the next differing field overwrites; copy what has to last.
  const QString &of(std::string_view f) {
    if (!valid_ || f != bytes_) {
      bytes_.assign(f);
      text_ = textOf(f);
      valid_ = true;
    }
    return text_;
  }

 private:
  bool valid_ = false;
  std::string bytes_;
  QString text_;
};

bool blank(std::string_view f) {
  return std::all_of(f.begin(), f.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The extremes of one level's blocks as they are read.
struct BlockAcc {
  double value = 0;
  int observations = 0;
};

struct LevelAcc {
  QString name;
  std::vector<DataFileRow> rows;
  // Keyed by year, month number or block index; the map's order puts the blocks in date order
  // however the file is sorted.
  std::map<std::int64_t, BlockAcc> blocks;
  std::int64_t firstDay = std::numeric_limits<std::int64_t>::max();
  std::vector<std::pair<std::int64_t, double>> dated;  // for blocks of days
};

QString twoDigits(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString dateText(std::int64_t days) {
  const CivilDate d = civilOfDays(days);
  return QStringLiteral("%1-%2-%3").arg(d.year).arg(twoDigits(d.month), twoDigits(d.day));
}

}  // namespace

QStringList shortBlockLabels(const ImportedLevel &level) {
  QStringList out;
  for (const Block &b : level.blocks) {
    if (b.isShort) out << Tx::tr("%1 (%2 件)").arg(b.label).arg(b.observations);
  }
  return out;
}

// A block rule overrides the rest, interval matters only together with a count, and a count alone
// already gives the counts format.
std::int16_t csvFormatOf(bool count, bool marked, bool interval, bool blocks) {
  if (blocks) return DataFormatCode::Complete;
  if (count) return interval ? DataFormatCode::Interval : DataFormatCode::CensoredCounts;
  return marked ? DataFormatCode::Censored : DataFormatCode::Complete;
}

int csvColumnNamed(const CsvTable &table, const QString &name) {
  if (table.records() == 0) return -1;
  const QStringList names = table.texts(0);
  // The exact pass covers every column first, so of "Value" and "value" the one asked for wins.
  for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive}) {
    for (int c = 0; c < names.size(); ++c) {
      if (names[c].trimmed().compare(name.trimmed(), cs) == 0) return c;
    }
  }
  return -1;
}

CsvImport importCsv(const CsvTable &table, const CsvImportOptions &o) {
  CsvImport out;
  const CsvColumns &c = o.columns;
  const bool blocks = o.blocks.kind != BlockKind::None;
  if (c.value < 0) {
    out.refusal = Tx::tr("値の列を選んでください。");
    return out;
  }
  std::vector<int> used;
  // Without a block rule the date column is not read, so it may coincide with another.
  for (const int k : {c.value, c.count, c.mark, c.status, c.level, blocks ? c.date : -1}) {
    if (k < 0) continue;
    if (std::find(used.begin(), used.end(), k) != used.end()) {
      out.refusal = Tx::tr("同じ列が二つの役割に選ばれています。");
      return out;
    }
    used.push_back(k);
  }
  if (c.mark >= 0 && c.status >= 0) {
    out.refusal = Tx::tr("記号の列と状態の列はどちらか一方を選んでください。");
    return out;
  }
  if (blocks && c.date < 0) {
    out.refusal = Tx::tr("ブロック最大値には日付の列を選んでください。");
    return out;
  }
  if (blocks && o.blocks.kind == BlockKind::Days && o.blocks.days < 1) {
    out.refusal = Tx::tr("ブロックの日数には 1 以上を指定してください。");
    return out;
  }
  out.format = csvFormatOf(c.count >= 0, c.mark >= 0 || c.status >= 0, o.interval, blocks);

  auto isWord = [](const QStringList &words, const QString &t) {
    return std::any_of(words.begin(), words.end(),
                       [&t](const QString &w) { return w.trimmed().compare(t, Qt::CaseInsensitive) == 0; });
  };
  std::vector<LevelAcc> levels;
  size_t lastLevel = 0;
  bool tooManyLevels = false;
  const double maxSingle = std::numeric_limits<float>::max();
  ColumnText marks, statuses, names;
  const QString noName;
  for (size_t r = o.header ? 1 : 0; r < table.records(); ++r) {
    bool empty = true;
    for (int k = 0; k < table.fields(r) && empty; ++k) empty = blank(table.field(r, k));
    if (empty) continue;
    const qint64 line = table.line(r);
    auto bad = [&](const QString &why) { out.bad.push_back({line, why}); };
    const std::string_view vf = table.field(r, c.value);
    const std::optional<double> value = csvNumber(vf, o.decimalComma);
    // Rows hold a float: a larger value could not be converted, so 1e39 is reported like a text.
    if (!value || std::fabs(*value) > maxSingle) {
      bad(Tx::tr("値が数として読めません: \"%1\"").arg(textOf(vf)));
      continue;
    }
    DataFileRow row{static_cast<float>(*value), 1, o.failureMark};
    std::int64_t day = 0;
    // Under a block rule the count, mark and status columns are not read.
    if (blocks) {
      const std::optional<std::int64_t> d = csvDate(table.field(r, c.date));
      if (!d) {
        bad(Tx::tr("日付が読めません: \"%1\"").arg(textOf(table.field(r, c.date))));
        continue;
      }
      day = *d;
    } else {
      if (c.count >= 0) {
        // Counts never take a decimal comma. "3.0" and "1e3" pass as whole numbers, and the range
        // is tested before the cast, which is undefined outside it.
        const std::optional<double> n = csvNumber(table.field(r, c.count), false);
        if (!n || *n != std::floor(*n) || *n < std::numeric_limits<std::int32_t>::min() ||
            *n > std::numeric_limits<std::int32_t>::max()) {
          bad(Tx::tr("個数が整数として読めません: \"%1\"").arg(textOf(table.field(r, c.count))));
          continue;
        }
        row.count = static_cast<std::int32_t>(*n);
      }
      if (c.mark >= 0) {
        const QString &mark = marks.of(table.field(r, c.mark));
        if (!mark.isEmpty()) row.mark = mark;
      } else if (c.status >= 0) {
        const QString &word = statuses.of(table.field(r, c.status));
        // A word in both lists counts as failure, which is tried first.
        if (isWord(o.words.failure, word)) {
          row.mark = o.failureMark;
        } else if (isWord(o.words.suspension, word)) {
          row.mark = o.censorMark;
        } else {
          bad(Tx::tr("状態 \"%1\" は故障の語にも打ち切りの語にもありません。").arg(word));
          continue;
        }
      }
    }
    const QString &name = c.level >= 0 ? names.of(table.field(r, c.level)) : noName;
    // The level of the row before is tried first, so a run of one name needs no search.
    if (levels.empty() || levels[lastLevel].name != name) {
      const auto it =
          std::find_if(levels.begin(), levels.end(), [&name](const LevelAcc &l) { return l.name == name; });
      if (it == levels.end()) {
        if (static_cast<int>(levels.size()) >= kMaxLevels) {
          tooManyLevels = true;
          continue;
        }
        levels.push_back({name, {}, {}, std::numeric_limits<std::int64_t>::max(), {}});
        lastLevel = levels.size() - 1;
      } else {
        lastLevel = static_cast<size_t>(it - levels.begin());
      }
    }
    LevelAcc &level = levels[lastLevel];
    if (!blocks) {
      level.rows.push_back(std::move(row));
      continue;
    }
    const double v = row.value;
    std::int64_t key = 0;
    if (o.blocks.kind == BlockKind::Days) {
      // Counted from the level's first date, known once every row is read.
      level.firstDay = std::min(level.firstDay, day);
      level.dated.emplace_back(day, v);
      continue;
    }
    const CivilDate d = civilOfDays(day);
    // Months are numbered through the years: 2024-03 is 2024 * 12 + 2 = 24290, and the label below
    // gets 2024 and 2 + 1 back from it.
    key = o.blocks.kind == BlockKind::Year ? d.year : static_cast<std::int64_t>(d.year) * 12 + (d.month - 1);
    BlockAcc &b = level.blocks[key];
    // The first observation replaces the initial 0, which would otherwise win over positive minima
    // or negative maxima.
    b.value = b.observations == 0 ? v : o.blocks.minimum ? std::min(b.value, v) : std::max(b.value, v);
    ++b.observations;
  }
  if (tooManyLevels) {
    out.refusal = Tx::tr("水準の列に 6 つ以上の値があります。水準は 5 つまでです。");
    return out;
  }
  if (levels.empty()) {
    // With bad rows the refusal stays empty: their list tells why nothing was loaded.
    out.refusal = out.bad.empty() ? Tx::tr("読み込める行がありません。") : QString();
    return out;
  }
  for (LevelAcc &level : levels) {
    ImportedLevel &to = out.levels.emplace_back();
    to.name = level.name;
    if (!blocks) {
      to.rows = std::move(level.rows);
      continue;
    }
    if (o.blocks.kind == BlockKind::Days) {
      for (const auto &[day, v] : level.dated) {
        // firstDay is the smallest day, so the index is never negative. With blocks of 30 days,
        // day 35 after the first falls in block 1; a block without observations gets no entry.
        BlockAcc &b = level.blocks[(day - level.firstDay) / o.blocks.days];
        b.value = b.observations == 0 ? v : o.blocks.minimum ? std::min(b.value, v) : std::max(b.value, v);
        ++b.observations;
      }
    }
    std::vector<int> counts;
    for (const auto &[key, b] : level.blocks) counts.push_back(b.observations);
    std::sort(counts.begin(), counts.end());
    const int median = counts.empty() ? 0 : counts[counts.size() / 2];
    for (const auto &[key, b] : level.blocks) {
      Block block;
      switch (o.blocks.kind) {
        case BlockKind::Year:
          block.label = QString::number(key);
          break;
        case BlockKind::Month:
          block.label = QStringLiteral("%1-%2").arg(key / 12).arg(twoDigits(static_cast<int>(key % 12) + 1));
          break;
        default:
          block.label = dateText(level.firstDay + key * o.blocks.days);
          break;
      }
      block.observations = b.observations;
      block.value = b.value;
      // Counts 52, 365, 365, 366 have median 365, so the first is short (104 < 365). Exactly half
      // is not short, and the median block never is, so dropping leaves a level at least one row.
      block.isShort = 2 * b.observations < median;
      to.blocks.push_back(block);
      // A dropped block stays in to.blocks, so that shortBlockLabels can still name it.
      if (!(block.isShort && o.blocks.dropShort))
        to.rows.push_back({static_cast<float>(b.value), 1, o.failureMark});
    }
  }
  return out;
}

}  // namespace velk
