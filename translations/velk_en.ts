<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>Tx</name>
    <message>
        <source>--%1 の値が正しくありません: %2</source>
        <translation>--%1 has a wrong value: %2</translation>
    </message>
</context>
<context>
    <name>velk::ApplicationFlow</name>
    <message>
        <source>水準%1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>保存されていない水準があります：%1
保存せずに終了しますか？</source>
        <translation>Some levels are not saved: %1
Quit without saving them?</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>終了しますか？</source>
        <translation>Quit?</translation>
    </message>
</context>
<context>
    <name>velk::ClipboardTransfer</name>
    <message>
        <source>%1
データは貼り付けられていません。</source>
        <translation>%1
Nothing was pasted.</translation>
    </message>
    <message>
        <source>クリップボードの %1 行目に値がありません。</source>
        <translation>Line %1 of the clipboard has no value.</translation>
    </message>
    <message>
        <source>クリップボードの %1 行目の「%2」は数値として読めません。
数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。</source>
        <translation>&quot;%2&quot; on line %1 of the clipboard does not read as a number.
Write numbers without commas, as 12500 or 1.25E+4.</translation>
    </message>
    <message>
        <source>クリップボードの %1 行目の件数「%2」は数値として読めません。</source>
        <translation>The count &quot;%2&quot; on line %1 of the clipboard does not read as a number.</translation>
    </message>
    <message>
        <source>クリップボードのデータは %1 行、この水準に入力できるのは %2 行です。
余分なデータを削除して処理を続けますか？</source>
        <translation>The clipboard holds %1 rows; %2 rows fit in this level.
Leave out the rows that do not fit and go on?</translation>
    </message>
    <message>
        <source>クリップボードの %1 行を水準%2 の最後に貼り付けますか？</source>
        <translation>Paste the %1 rows of the clipboard at the end of level %2?</translation>
    </message>
</context>
<context>
    <name>velk::CsvFile</name>
    <message>
        <source>テキストの CSV ファイルではありません (バイナリデータを含みます)。</source>
        <translation>This is not a text CSV file (it holds binary data).</translation>
    </message>
    <message>
        <source>UTF-8 として読めない文字があります。</source>
        <translation>Some characters do not read as UTF-8.</translation>
    </message>
    <message>
        <source>%1 行目に UTF-8 としても Shift-JIS (CP932) としても読めない文字があります。</source>
        <translation>Line %1 holds characters that read neither as UTF-8 nor as Shift-JIS (CP932).</translation>
    </message>
</context>
<context>
    <name>velk::CsvImport</name>
    <message>
        <source>値の列を選んでください。</source>
        <translation>Choose the value column.</translation>
    </message>
    <message>
        <source>同じ列が二つの役割に選ばれています。</source>
        <translation>The same column is chosen for two roles.</translation>
    </message>
    <message>
        <source>記号の列と状態の列はどちらか一方を選んでください。</source>
        <translation>Choose either a mark column or a status column, not both.</translation>
    </message>
    <message>
        <source>ブロック最大値には日付の列を選んでください。</source>
        <translation>Block maxima need a date column.</translation>
    </message>
    <message>
        <source>ブロックの日数には 1 以上を指定してください。</source>
        <translation>A block must be 1 day or more.</translation>
    </message>
    <message>
        <source>値が数として読めません: &quot;%1&quot;</source>
        <translation>The value does not read as a number: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>日付が読めません: &quot;%1&quot;</source>
        <translation>The date does not read: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>個数が整数として読めません: &quot;%1&quot;</source>
        <translation>The count does not read as a whole number: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>状態 &quot;%1&quot; は故障の語にも打ち切りの語にもありません。</source>
        <translation>The status &quot;%1&quot; is neither a failure word nor a suspension word.</translation>
    </message>
    <message>
        <source>水準の列に 6 つ以上の値があります。水準は 5 つまでです。</source>
        <translation>The level column holds 6 or more values; there can be at most 5 levels.</translation>
    </message>
    <message>
        <source>読み込める行がありません。</source>
        <translation>No row can be read.</translation>
    </message>
    <message>
        <source>%1 (%2 件)</source>
        <translation>%1 (%2 observations)</translation>
    </message>
</context>
<context>
    <name>velk::CsvImportDialog</name>
    <message>
        <source>区切り:</source>
        <translation>Separator:</translation>
    </message>
    <message>
        <source>小数点はコンマ</source>
        <translation>Decimal comma</translation>
    </message>
    <message>
        <source>1 行目は列名</source>
        <translation>First row names the columns</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>個数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>記号</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>状態</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>水準</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>状態の列で故障を表す語 (コンマ区切り):</source>
        <translation>Status words for a failure (comma-separated):</translation>
    </message>
    <message>
        <source>状態の列で打ち切りを表す語:</source>
        <translation>Status words for a suspension:</translation>
    </message>
    <message>
        <source>区間データ (個数と記号があるとき)</source>
        <translation>Interval data (with a count and a mark)</translation>
    </message>
    <message>
        <source>観測の少ないブロックを除く</source>
        <translation>Leave out blocks with few observations</translation>
    </message>
    <message>
        <source>ブロック最大値:</source>
        <translation>Block maxima:</translation>
    </message>
    <message>
        <source>読み込む</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>列 %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>読めない行が %1 行あります。直すか列の選び方を変えるまで読み込めません。</source>
        <translation>%1 row(s) do not read. Nothing can be imported until they are corrected or the columns are chosen differently.</translation>
    </message>
    <message>
        <source>  %1 行目: %2</source>
        <translation>  line %1: %2</translation>
    </message>
    <message>
        <source>  ほかに %1 行</source>
        <translation>  and %1 more rows</translation>
    </message>
    <message>
        <source>データ形式 %1</source>
        <translation>Data format %1</translation>
    </message>
    <message>
        <source>水準%1: %2 行</source>
        <translation>Level %1: %2 rows</translation>
    </message>
    <message>
        <source>水準%1 = %2: %3 行</source>
        <translation>Level %1 = %2: %3 rows</translation>
    </message>
    <message>
        <source>、除いたブロック: %1</source>
        <translation>, blocks left out: %1</translation>
    </message>
    <message>
        <source>、観測の少ないブロック: %1</source>
        <translation>, blocks with few observations: %1</translation>
    </message>
    <message>
        <source>CSV の読み込み</source>
        <translation>Import CSV</translation>
    </message>
    <message>
        <source>UTF-8 (BOM 付き)</source>
        <translation>UTF-8 (with BOM)</translation>
    </message>
    <message>
        <source>文字コード: %1</source>
        <translation>Encoding: %1</translation>
    </message>
    <message>
        <source>コンマ</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>セミコロン</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>タブ</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>しない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>暦年ごと</source>
        <translation>Calendar years</translation>
    </message>
    <message>
        <source>暦月ごと</source>
        <translation>Calendar months</translation>
    </message>
    <message>
        <source>日数ごと</source>
        <translation>Runs of days</translation>
    </message>
</context>
<context>
    <name>velk::DataEntryScreen</name>
    <message>
        <source>*【F. 1】 --- データソート          </source>
        <translation>*[F1]  --- Sort data</translation>
    </message>
    <message>
        <source>*【F. 2】 --- データ表示(番号指定) </source>
        <translation>*[F2]  --- Show from row</translation>
    </message>
    <message>
        <source>*【F. 3】 --- データ削除(範囲指定) </source>
        <translation>*[F3]  --- Delete rows</translation>
    </message>
    <message>
        <source>*【F. 4】 --- データ変換            </source>
        <translation>*[F4]  --- Convert values</translation>
    </message>
    <message>
        <source>*【F. 5】 --- データファイル(読込)&#x3000;</source>
        <translation>*[F5]  --- Read data file</translation>
    </message>
    <message>
        <source>*【F. 6】 --- データファイル(保存)&#x3000;</source>
        <translation>*[F6]  --- Save data file</translation>
    </message>
    <message>
        <source>*【F. 7】 --- 故障モード選択        </source>
        <translation>*[F7]  --- Failure modes</translation>
    </message>
    <message>
        <source>*【F. 8】 --- Ｘ軸の尺選択          </source>
        <translation>*[F8]  --- X-axis scale</translation>
    </message>
    <message>
        <source>*【F. 9】 --- 極値確率プロット</source>
        <translation>*[F9]  --- Extreme-value plot</translation>
    </message>
    <message>
        <source>*【F.10】 --- 終了                  </source>
        <translation>*[F10] --- Quit</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>保存(&amp;A)</source>
        <translation>S&amp;ave...</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>終了(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>実行(&amp;R)</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>極値確率プロット(&amp;W)</source>
        <translation>Extreme-value &amp;plot</translation>
    </message>
    <message>
        <source>データ入力後は必ず保存して下さい</source>
        <translation>Always save the data you have entered</translation>
    </message>
    <message>
        <source>設定画面へ戻る</source>
        <translation>Back to settings</translation>
    </message>
    <message>
        <source>表題：%1</source>
        <translation>Title: %1</translation>
    </message>
    <message>
        <source>水準%1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>%1: 故障は『%2』打ち切りは『%3』</source>
        <translation>%1: failure &apos;%2&apos;, censored &apos;%3&apos;</translation>
    </message>
    <message>
        <source>数値が大きすぎます</source>
        <translation>The number is too large</translation>
    </message>
    <message>
        <source>1未満は指定できません</source>
        <translation>A count below 1 is not allowed</translation>
    </message>
    <message>
        <source>32767を越える数値は指定できません</source>
        <translation>A count above 32767 is not allowed</translation>
    </message>
    <message>
        <source>入力を省略できません</source>
        <translation>This entry cannot be left empty</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>プロジェクトを開く…</source>
        <translation>Open project…</translation>
    </message>
    <message>
        <source>プロジェクトを保存…</source>
        <translation>Save project…</translation>
    </message>
    <message>
        <source>元に戻す(&amp;U)：%1</source>
        <translation>&amp;Undo: %1</translation>
    </message>
    <message>
        <source>やり直し(&amp;R)：%1</source>
        <translation>&amp;Redo: %1</translation>
    </message>
    <message>
        <source>水準%1 *</source>
        <translation>Level %1 *</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>プロジェクト (*.velkproj)|*.velkproj</source>
        <translation>Project (*.velkproj)|*.velkproj</translation>
    </message>
    <message>
        <source>保存されていない水準があります：%1
プロジェクトを開くと、これらの変更は失われます。開きますか？</source>
        <translation>Some levels are not saved: %1
Opening a project loses these changes. Open it?</translation>
    </message>
    <message>
        <source>プロジェクト (*.velkproj)|*.velkproj|すべてのファイル (*.*)|*.*</source>
        <translation>Project (*.velkproj)|*.velkproj|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1
プロジェクトは開かれていません。</source>
        <translation>%1
The project has not been opened.</translation>
    </message>
    <message>
        <source>%1 行目の「%2」は数値として読めません。
数値は 12500 や 1.25E+4 のように、コンマを付けずに書いてください。</source>
        <translation>&quot;%2&quot; on row %1 does not read as a number.
Write numbers without commas, as 12500 or 1.25E+4.</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>CSV を読み込む(&amp;C)...</source>
        <translation>Import &amp;CSV...</translation>
    </message>
    <message>
        <source>CSV (*.csv)|*.csv|すべてのファイル (*.*)|*.*</source>
        <translation>CSV (*.csv)|*.csv|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1
%2</source>
        <translation>%1
%2</translation>
    </message>
    <message>
        <source>水準%1 (%2)</source>
        <translation>Level %1 (%2)</translation>
    </message>
    <message>
        <source>%1 を CSV ファイルのデータで置き換えます (データ形式 %2)。よろしいですか？
元に戻す (Ctrl+Z) で戻せます。</source>
        <translation>%1 will be replaced by the data of the CSV file (data format %2). Go ahead?
Undo (Ctrl+Z) brings them back.</translation>
    </message>
    <message>
        <source>水準%1 は %2 行のうちデータ入力可能数の %3 行だけを読み込みます。</source>
        <translation>Of the %2 rows of level %1, only the %3 the data size allows are read.</translation>
    </message>
</context>
<context>
    <name>velk::DataFile</name>
    <message>
        <source>入力形式が違います。</source>
        <translation>The file is of another data format.</translation>
    </message>
    <message>
        <source>ファイルの内容が正しくありません。
（%1 行目：%2）</source>
        <translation>The contents of the file are not correct.
(line %1: %2)</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています</source>
        <translation>the file ends too early</translation>
    </message>
    <message>
        <source>ファイルが読み込めません。</source>
        <translation>The file cannot be read.</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>
（ファイルが大きすぎます）</source>
        <translation>
(the file is too large)</translation>
    </message>
    <message>
        <source>ファイルが読み込めません。
（Shift-JIS の文字コード表が使えません）</source>
        <translation>The file cannot be read.
(the Shift-JIS code table is not available)</translation>
    </message>
    <message>
        <source>Shift-JIS として読めない文字があります</source>
        <translation>a character cannot be read as Shift-JIS</translation>
    </message>
    <message>
        <source>数値が範囲を越えています</source>
        <translation>a number is out of range</translation>
    </message>
    <message>
        <source>件数が範囲を越えています</source>
        <translation>a count is out of range</translation>
    </message>
    <message>
        <source>行数が正しくありません</source>
        <translation>the number of rows is not correct</translation>
    </message>
    <message>
        <source>%1に改行文字があるため、ファイルに書けません</source>
        <translation>%1 contains a line break and cannot be written to the file</translation>
    </message>
    <message>
        <source>%1にファイルに書けない文字があります: 「%2」</source>
        <translation>%1 contains a character the file cannot hold: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>見出し</source>
        <translation>The heading</translation>
    </message>
    <message>
        <source>表題</source>
        <translation>The title</translation>
    </message>
    <message>
        <source>%1 行目の数値が範囲を越えているため、ファイルに書けません</source>
        <translation>The value of row %1 is out of range and cannot be written to the file</translation>
    </message>
    <message>
        <source>%1 行目の故障モード</source>
        <translation>The failure mode of row %1</translation>
    </message>
    <message>
        <source>ファイルを作成できません。
%1
(%2)</source>
        <translation>The file cannot be created.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルへの書き込みが許可されていないため、保存できません。
%1
(%2)</source>
        <translation>The file cannot be saved: writing to it is not permitted.
%1
(%2)</translation>
    </message>
    <message>
        <source>フォルダーにもファイルにも書き込めないため、保存できません。
%1
(%2)</source>
        <translation>The file cannot be saved: neither the folder nor the file can be written.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。
%1
(%2)</source>
        <translation>The file cannot be written.
%1
(%2)</translation>
    </message>
    <message>
        <source>フォルダーに書き込めないため、ファイルを作成できません。
%1
(%2)</source>
        <translation>The file cannot be created: the folder cannot be written.
%1
(%2)</translation>
    </message>
    <message>
        <source>保存用の一時ファイルをフォルダーに作成できません。
%1
(%2)</source>
        <translation>The temporary file for saving cannot be created in the folder.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルに書き込めません。ファイルは途中までしか書かれていません。
%1
(%2)</source>
        <translation>The file cannot be written. It has been written only in part.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルを保存できません。
%1
(%2)</source>
        <translation>The file cannot be saved.
%1
(%2)</translation>
    </message>
    <message>
        <source>ファイルを保存できません。途中までしか書かれていない場合があります。
%1
(%2)</source>
        <translation>The file cannot be saved. It may have been written only in part.
%1
(%2)</translation>
    </message>
    <message>
        <source>「%1」は数値として読めません</source>
        <translation>&quot;%1&quot; does not read as a number</translation>
    </message>
</context>
<context>
    <name>velk::DataFileDialog</name>
    <message>
        <source>ファイル名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>ファイルの種類</source>
        <translation>File type</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
    <message>
        <source>ドライブの準備ができていません</source>
        <translation>The drive is not ready</translation>
    </message>
</context>
<context>
    <name>velk::Defaults</name>
    <message>
        <source>◇◇◇ 極値確率プロット ◇◇◇</source>
        <translation>◇◇◇ Extreme-value plot ◇◇◇</translation>
    </message>
    <message>
        <source>[  極値確率プロット  ]</source>
        <extracomment>The paper&apos;s heading, printed in 22 cells of 8 units like the Japanese: a longer one runs into the distribution&apos;s caption printed after it.</extracomment>
        <translation>[ Extreme-value plot ]</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>故障モード</source>
        <translation>Failure mode</translation>
    </message>
</context>
<context>
    <name>velk::DeleteRowsDialog</name>
    <message>
        <source>データ削除(範囲指定)</source>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>削除範囲を指定してください</source>
        <translation>Give the rows to delete</translation>
    </message>
    <message>
        <source>－</source>
        <translation>to</translation>
    </message>
    <message>
        <source>全削除</source>
        <translation>Delete all</translation>
    </message>
    <message>
        <source>削除実行</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>指定できるのは1～%1です</source>
        <translation>Rows 1 to %1 can be given</translation>
    </message>
</context>
<context>
    <name>velk::EntryHistory</name>
    <message>
        <source>データ入力</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <source>データ形式の変換</source>
        <translation>Data format conversion</translation>
    </message>
    <message>
        <source>データソート</source>
        <translation>Sort data</translation>
    </message>
    <message>
        <source>データ削除</source>
        <translation>Delete rows</translation>
    </message>
    <message>
        <source>データ変換</source>
        <translation>Convert values</translation>
    </message>
    <message>
        <source>データファイル読込</source>
        <translation>Read data file</translation>
    </message>
    <message>
        <source>故障モード選択</source>
        <translation>Failure modes</translation>
    </message>
    <message>
        <source>貼り付け</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>CSV の読み込み</source>
        <translation>CSV import</translation>
    </message>
</context>
<context>
    <name>velk::FailureModesDialog</name>
    <message>
        <source>故障モード選択</source>
        <translation>Failure modes</translation>
    </message>
    <message>
        <source>解析対象</source>
        <translation>Failures</translation>
    </message>
    <message>
        <source>打切に設定</source>
        <translation>Censored</translation>
    </message>
    <message>
        <source>＞＞</source>
        <translation>&gt;&gt;</translation>
    </message>
    <message>
        <source>＜＜</source>
        <translation>&lt;&lt;</translation>
    </message>
    <message>
        <source>打切「o」に変換</source>
        <translation>To censored &quot;o&quot;</translation>
    </message>
    <message>
        <source>故障「x」に変換</source>
        <translation>To failure &quot;x&quot;</translation>
    </message>
    <message>
        <source>仮メモリ保存</source>
        <translation>Keep a copy</translation>
    </message>
    <message>
        <source>仮メモリ読込</source>
        <translation>Restore copy</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>velk::FamilyDialog</name>
    <message>
        <source>分布の比較 ― %1</source>
        <translation>Distributions ― %1</translation>
    </message>
</context>
<context>
    <name>velk::FamilyPicture</name>
    <message>
        <source>水準 %1 ― %2 (最尤法)</source>
        <translation>Level %1 ― %2 (maximum likelihood)</translation>
    </message>
    <message>
        <source>θ = %1, λ = 1/θ = %2</source>
        <translation>θ = %1, λ = 1/θ = %2</translation>
    </message>
    <message>
        <source>平均寿命 γ + θ = %1</source>
        <translation>Mean life γ + θ = %1</translation>
    </message>
    <message>
        <source>γ = %1</source>
        <translation>γ = %1</translation>
    </message>
    <message>
        <source>形状 β = %1, 尺度 η = %2</source>
        <translation>Shape β = %1, scale η = %2</translation>
    </message>
    <message>
        <source>ln(t − γ) の μ = %1, σ = %2</source>
        <translation>μ = %1, σ = %2 of ln(t − γ)</translation>
    </message>
    <message>
        <source>中央値 = %1</source>
        <translation>Median = %1</translation>
    </message>
    <message>
        <source>μ = %1, σ = %2</source>
        <translation>μ = %1, σ = %2</translation>
    </message>
    <message>
        <source>しきい値 γ = %1</source>
        <translation>Threshold γ = %1</translation>
    </message>
    <message>
        <source>対数尤度 = %1</source>
        <translation>Log-likelihood = %1</translation>
    </message>
    <message>
        <source>t − γ (対数尺)</source>
        <translation>t − γ (logarithmic)</translation>
    </message>
    <message>
        <source>t (対数尺)</source>
        <translation>t (logarithmic)</translation>
    </message>
    <message>
        <source>F (%)</source>
        <translation>F (%)</translation>
    </message>
    <message>
        <source>形状 = %1, 尺度 = %2</source>
        <translation>Shape = %1, scale = %2</translation>
    </message>
    <message>
        <source>%1 = %2 (%3%: %4 〜 %5)</source>
        <translation>%1 = %2 (%3%: %4 to %5)</translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <translation>%1 = %2</translation>
    </message>
    <message>
        <source>ln t の μ = %1, σ = %2</source>
        <translation>μ = %1, σ = %2 of ln t</translation>
    </message>
</context>
<context>
    <name>velk::GoToRowDialog</name>
    <message>
        <source>データ表示(番号指定) </source>
        <translation>Show from row</translation>
    </message>
    <message>
        <source>何番目のデータから表示しますか</source>
        <translation>Show the data from which row?</translation>
    </message>
    <message>
        <source>1～%1の値を指定してください</source>
        <translation>Give a row from 1 to %1</translation>
    </message>
</context>
<context>
    <name>velk::GridHeadings</name>
    <message>
        <source>水準 %1[%2]</source>
        <translation>Level %1 [%2]</translation>
    </message>
</context>
<context>
    <name>velk::Legend</name>
    <message>
        <source>水準 :%1</source>
        <translation>Level :%1</translation>
    </message>
    <message>
        <source> [最尤法]</source>
        <translation> [MLE]</translation>
    </message>
    <message>
        <source> 直線なし</source>
        <translation> No line</translation>
    </message>
    <message>
        <source> 全て同値</source>
        <translation> All equal</translation>
    </message>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source> ｍ  =%1</source>
        <translation> m   =%1</translation>
    </message>
    <message>
        <source> η  =%1</source>
        <translation> η  =%1</translation>
    </message>
    <message>
        <source>平均 =%1</source>
        <translation>Mean =%1</translation>
    </message>
    <message>
        <source>分散 =%1</source>
        <translation>Var. =%1</translation>
    </message>
    <message>
        <source> α  =%1</source>
        <translation> α  =%1</translation>
    </message>
    <message>
        <source> ｕ  =%1</source>
        <translation> u   =%1</translation>
    </message>
    <message>
        <source> ｒ   =%1</source>
        <translation> r    =%1</translation>
    </message>
    <message>
        <source> lnL =%1</source>
        <translation> lnL =%1</translation>
    </message>
    <message>
        <source>系</source>
        <translation>system</translation>
    </message>
    <message>
        <source> θ  =%1</source>
        <translation> θ  =%1</translation>
    </message>
    <message>
        <source> λ  =%1</source>
        <translation> λ  =%1</translation>
    </message>
    <message>
        <source> γ  =%1</source>
        <translation> γ  =%1</translation>
    </message>
    <message>
        <source> μ  =%1</source>
        <translation> μ  =%1</translation>
    </message>
    <message>
        <source> σ  =%1</source>
        <translation> σ  =%1</translation>
    </message>
    <message>
        <source>中央値=%1</source>
        <translation>Median=%1</translation>
    </message>
</context>
<context>
    <name>velk::LevelFiles</name>
    <message>
        <source>ファイルデータのサイズは %1です。[データ入力可能数=%2] 余分なデータを削除して処理を続けます。</source>
        <translation>The file holds %1 rows. [Rows that fit: %2] The rows beyond are left out.</translation>
    </message>
</context>
<context>
    <name>velk::LoadFileDialog</name>
    <message>
        <source>ファイル読込処理</source>
        <translation>Read data file</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>追加読込</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>クリップボードから読込</source>
        <translation>Read from clipboard</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ファイル名が入力されていません</source>
        <translation>No file name has been typed</translation>
    </message>
    <message>
        <source>ファイルがありません</source>
        <translation>The file does not exist</translation>
    </message>
    <message>
        <source>ファイル名が不正です</source>
        <translation>The file name is not valid</translation>
    </message>
    <message>
        <source>ファイルデータのサイズは %1です。</source>
        <translation>The file holds %1 rows.</translation>
    </message>
    <message>
        <source>[データ入力可能数=%1]</source>
        <translation>[Rows that fit: %1]</translation>
    </message>
    <message>
        <source>余分なデータを削除して処理を続けますか？</source>
        <translation>Leave out the rows that do not fit and go on?</translation>
    </message>
    <message>
        <source>読み込みます。</source>
        <translation>The file will be read.</translation>
    </message>
    <message>
        <source>%1
データは読み込まれていません。</source>
        <translation>%1
No data have been read.</translation>
    </message>
</context>
<context>
    <name>velk::Paper</name>
    <message>
        <source>（最大値）</source>
        <translation> (maximum)</translation>
    </message>
    <message>
        <source>（最小値）</source>
        <translation> (minimum)</translation>
    </message>
    <message>
        <source>( 修正順位で計算 )</source>
        <translation>( by adjusted ranks )</translation>
    </message>
    <message>
        <source>( H(t)で計算 )</source>
        <translation>( computed by H(t) )</translation>
    </message>
    <message>
        <source>T (再現期間)</source>
        <translation>T (return period)</translation>
    </message>
    <message>
        <source>  曲線: GEV</source>
        <translation>  curves: GEV</translation>
    </message>
    <message>
        <source>  β=%1固定</source>
        <translation>  β=%1</translation>
    </message>
    <message>
        <source>（%1）</source>
        <translation> (%1)</translation>
    </message>
</context>
<context>
    <name>velk::PictureDialog</name>
    <message>
        <source>画面の保存</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>velk::PictureFile</name>
    <message>
        <source>印刷を始められません。</source>
        <translation>Printing cannot start.</translation>
    </message>
    <message>
        <source>印刷を終えられません。</source>
        <translation>Printing cannot finish.</translation>
    </message>
    <message>
        <source>画像を作れません。
(%1)</source>
        <translation>The picture cannot be made.
(%1)</translation>
    </message>
</context>
<context>
    <name>velk::PlotCommand</name>
    <message>
        <source>--%1 の値が正しくありません: %2</source>
        <translation>--%1 has a wrong value: %2</translation>
    </message>
    <message>
        <source>--%1 には %2〜%3 の整数を指定してください: %4</source>
        <translation>--%1 takes a whole number from %2 to %3: %4</translation>
    </message>
    <message>
        <source>--%1 には数値を指定してください: %2</source>
        <translation>--%1 takes a number: %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>
velk-plot [オプション] PROJECT.velkproj
  プロジェクトファイル 1 つを指定すると、その設定と水準でプロットします。
  コマンドラインのオプションはプロジェクトの設定より優先します。
</source>
        <translation>
velk-plot [options] PROJECT.velkproj
  With one project file, plots its levels with its settings.
  Options on the command line take precedence over the project&apos;s settings.
</translation>
    </message>
    <message>
        <source>データファイルを 1〜5 個指定してください。</source>
        <translation>Give 1 to 5 data files.</translation>
    </message>
    <message>
        <source>--censor-mark に空の記号は指定できません。</source>
        <translation>--censor-mark cannot be empty.</translation>
    </message>
    <message>
        <source>--size には 64〜8192 の幅と高さを WxH の形で指定してください: %1</source>
        <translation>--size takes a width and a height from 64 to 8192 as WxH: %1</translation>
    </message>
    <message>
        <source>--points にはファイル名を指定してください。</source>
        <translation>--points takes a file name.</translation>
    </message>
    <message>
        <source>velk-plot --help で使い方を表示します。</source>
        <translation>velk-plot --help shows how to use it.</translation>
    </message>
    <message>
        <source>画面を保存できませんでした。
%1</source>
        <translation>The picture could not be saved.
%1</translation>
    </message>
    <message>
        <source>打点を書き出せませんでした。
%1</source>
        <translation>The points could not be written.
%1</translation>
    </message>
    <message>
        <source>水準の比較には最尤法で当てはめた水準が 2 つ以上必要です。</source>
        <translation>Comparing levels needs at least two levels with a maximum-likelihood fit.</translation>
    </message>
    <message>
        <source>プロット画像をこの名前で保存 (.png で終われば PNG、
.svg で SVG、.pdf で PDF (A4 横)、それ以外は
名前のまま Windows ビットマップ)</source>
        <translation>save the plot under this name (PNG for .png, SVG for
.svg, PDF (A4 landscape) for .pdf, otherwise a
Windows bitmap under exactly that name)</translation>
    </message>
    <message>
        <source>入力形式 1〜4 (1 完全, 2 打切り, 3 打切り件数付き,
4 区間)。既定: 最初のファイルの入力形式</source>
        <translation>data format 1 to 4 (1 complete, 2 censored, 3 censored
with counts, 4 interval). Default: the first file&apos;s</translation>
    </message>
    <message>
        <source>同順位の扱い: 悲観法 (既定) / 楽観法</source>
        <translation>ties: pessimistic (default) / optimistic</translation>
    </message>
    <message>
        <source>重み付き最小二乗法 (既定 on)</source>
        <translation>weighted least squares (default on)</translation>
    </message>
    <message>
        <source>Y 軸の範囲 1〜5 (1 0.0001〜0.5%, 2 0.001〜5%,
3 0.01〜50%, 4 0.1〜99.9% (既定), 5 0.0001〜99.9%)</source>
        <translation>Y-axis range 1 to 5 (1 0.0001-0.5%, 2 0.001-5%,
3 0.01-50%, 4 0.1-99.9% (default), 5 0.0001-99.9%)</translation>
    </message>
    <message>
        <source>X 軸の尺: 普通尺 (既定) / 対数尺 (最小値分布で
ワイブル確率紙、最大値分布でフレシェ確率紙)</source>
        <translation>X-axis scale: linear (default) / logarithmic (Weibull
paper on the minimum-value distribution, Frechet
paper on the maximum-value distribution)</translation>
    </message>
    <message>
        <source>X 軸の単位 (既定 hr)</source>
        <translation>X-axis unit (default hr)</translation>
    </message>
    <message>
        <source>打切り記号 (既定 o)</source>
        <translation>censoring mark (default o)</translation>
    </message>
    <message>
        <source>背景色: ボタン面の色 (既定) / 白</source>
        <translation>background: the button-face colour (default)
/ white</translation>
    </message>
    <message>
        <source>1 水準のデータ数の上限 999〜10000
(既定: 設定 &quot;Dsize&quot; の値)</source>
        <translation>most rows a level may hold, 999 to 10000
(default: the value of the preference &quot;Dsize&quot;)</translation>
    </message>
    <message>
        <source>画像の大きさ (ピクセル、既定 1280x832。SVG では
同じ数の CSS ピクセル、PDF には効きません)</source>
        <translation>picture size (pixels, default 1280x832; as many CSS
pixels for SVG; no effect on PDF)</translation>
    </message>
    <message>
        <source>直線の当てはめ: 最小二乗法 (既定) / 最尤法</source>
        <translation>line fit: least squares (default) / maximum likelihood</translation>
    </message>
    <message>
        <source>報告する B ライフ (1〜50、既定 10)</source>
        <translation>B-life to report (1 to 50, default 10)</translation>
    </message>
    <message>
        <source>打ち切りの向き: 順位の向き (既定) / 右側打ち切り
(寿命データ。最小値分布で、打ち切りは値より後に
壊れる個体。小さい値から順位付けし、F は不信頼度)</source>
        <translation>censoring direction: ranking direction (default)
/ right censoring (life data: on the minimum-value
distribution a censored unit fails after its value;
ranks count from the smallest value, F is the
unreliability)</translation>
    </message>
    <message>
        <source>打ち切りデータの打点位置: 累積ハザード法 (既定)
/ ジョンソンの修正順位</source>
        <translation>plotting positions of censored data: cumulative
hazard (default) / Johnson&apos;s adjusted ranks</translation>
    </message>
    <message>
        <source>打点をタブ区切りで書き出し (level value F)</source>
        <translation>write the plotted points, tab-separated (level value F)</translation>
    </message>
    <message>
        <source>最尤法で当てはめた水準の比較 (尤度比検定) を報告の後に
タブ区切りで表示: test levels statistic df p
(same_distribution: 全水準が同じ分布、
same_shape: 全水準が同じ形状)</source>
        <translation>after the report, the likelihood-ratio tests of the
levels with a maximum-likelihood fit, tab-separated:
test levels statistic df p (same_distribution: every
level one distribution; same_shape: one shape)</translation>
    </message>
    <message>
        <source>メッセージと説明の言語 (既定: ロケールの言語)</source>
        <translation>language of messages and help (default: the locale&apos;s)</translation>
    </message>
    <message>
        <source>この説明を表示</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>使い方: velk-plot [オプション] FILE.DAT...

データファイル (.DAT) を水準 1 から順に 1 つずつ (1〜5 個) 読み込み、
極値確率プロットを描いて画像に保存し、各水準のパラメータを出力します。
CSV ファイル (.csv) は --columns で列を指定して読みます。

オプション:
</source>
        <translation>Usage: velk-plot [options] FILE.DAT...

Reads one data file (.DAT) per level, level 1 first (1 to 5 files), draws
the extreme-value probability plot, saves it as a picture and writes the
parameters of every level. CSV files (.csv) are read with their columns
named by --columns.

Options:
</translation>
    </message>
    <message>
        <source>
終了コード: 0 メッセージなし, 1 メッセージあり (用紙が描かれていれば
画像は保存されます), 2 使い方の誤り。

Usage: velk-plot [options] FILE.DAT... (one file per level, 1 to 5).
Messages go to standard error; exit 0 (none), 1 (messages), 2 (usage).
</source>
        <translation>
Exit status: 0 no message, 1 messages (the picture is saved when the paper
was drawn), 2 usage error.
</translation>
    </message>
    <message>
        <source>X 軸の最小値 (既定 0)。auto: 全水準のデータから
きりのよい値 (対数尺では 10 のべき乗)</source>
        <translation>X-axis minimum (default 0); auto: a round value
from the data of every level (a power of 10 on
the logarithmic scale)</translation>
    </message>
    <message>
        <source>X 軸の最大値 (既定 100)。auto: 全水準のデータから
きりのよい値 (対数尺では 10 のべき乗)</source>
        <translation>X-axis maximum (default 100); auto: a round value
from the data of every level (a power of 10 on
the logarithmic scale)</translation>
    </message>
    <message>
        <source>X軸の範囲を決めるデータがありません。</source>
        <translation>There are no data to set the X range from.</translation>
    </message>
    <message>
        <source>対数尺では0以下の値を描けません。</source>
        <translation>A logarithmic scale cannot show values of 0 or below.</translation>
    </message>
    <message>
        <source>再現期間 T (1 より大きい数、カンマ区切り) ごとの再現レベル
(最大値分布では 1 ブロックで超える確率が 1/T の値、
最小値分布では下回る確率が 1/T の値) を報告の後に
タブ区切りで表示: level model T return_level lower upper
(信頼限界は最尤法で限界を求めるときだけ)</source>
        <translation>The return level of each return period T (numbers above 1,
separated by commas; maximum-value data: the value exceeded
with probability 1/T in one block, minimum-value data: the
value fallen below with probability 1/T), after the report,
tab-separated: level model T return_level lower upper
(bounds only for maximum likelihood with bounds)</translation>
    </message>
    <message>
        <source>--return-periods には 1 より大きい数を 20 個までカンマで区切って指定してください: %1</source>
        <translation>--return-periods takes up to 20 numbers above 1, separated by commas: %1</translation>
    </message>
    <message>
        <source>枠の右端に再現期間 T の目盛を描く</source>
        <translation>draw a scale of the return period T along the
frame&apos;s right edge</translation>
    </message>
    <message>
        <source>一般化極値分布 (GEV) を最尤法で当てはめて曲線を描き、報告に
xi xi_lower xi_upper gumbel_dev gumbel_p を加える
(線形の X 軸のみ)</source>
        <translation>fit the generalized extreme-value distribution (GEV)
by maximum likelihood, draw its curve and append
xi xi_lower xi_upper gumbel_dev gumbel_p to the report
(linear X axis only)</translation>
    </message>
    <message>
        <source>完全データの打点位置 (ジョンソンの修正順位にも):
メジアンランク (既定) / F = (i - a)/(n + 1 - 2a) の
ベナード 0.3, ヘイズン 0.5, ワイブル 0, グリンゴルテン 0.44,
カナン 0.4, ブロム 0.375。メジアンランク以外では報告に列 ranks</source>
        <translation>plotting positions of complete data (and of Johnson&apos;s
adjusted ranks): median ranks (default) or F = (i - a)/
(n + 1 - 2a) with Benard 0.3, Hazen 0.5, Weibull 0,
Gringorten 0.44, Cunnane 0.4, Blom 0.375; other than
median, the report appends the column ranks</translation>
    </message>
    <message>
        <source>無故障試験の計画 (データファイルなし): --reliability,
--confidence, --shape と --lifetimes から台数を
(units N)、--test-units から寿命倍数を (lifetimes L) 表示。
片側の信頼水準での実証</source>
        <translation>plan a zero-failure test (no data files): from
--reliability, --confidence, --shape and --lifetimes
print the units (units N), from --test-units the
lifetimes (lifetimes L); a one-sided demonstration</translation>
    </message>
    <message>
        <source>実証する信頼度 (%)</source>
        <translation>reliability to demonstrate (%)</translation>
    </message>
    <message>
        <source>実証の信頼水準 (片側、%)</source>
        <translation>confidence of the demonstration (one-sided, %)</translation>
    </message>
    <message>
        <source>ワイブルの形状パラメータ β</source>
        <translation>Weibull shape parameter β</translation>
    </message>
    <message>
        <source>1 台の試験時間 (信頼度を示す寿命の倍数)</source>
        <translation>test length of each unit (in lifetimes, multiples
of the life at which R is shown)</translation>
    </message>
    <message>
        <source>試験する台数</source>
        <translation>units on test</translation>
    </message>
    <message>
        <source>--plan-zero-failure にはデータファイルを指定しません。</source>
        <translation>--plan-zero-failure takes no data files.</translation>
    </message>
    <message>
        <source>--plan-zero-failure には --reliability, --confidence, --shape と、
--lifetimes か --test-units のどちらか一方を指定してください。</source>
        <translation>--plan-zero-failure needs --reliability, --confidence, --shape and
one of --lifetimes or --test-units.</translation>
    </message>
    <message>
        <source>形状パラメータ β を固定 (Weibayes): ワイブル用紙
(--dist min --censoring right --xscale log) で --fit mle
のとき。η は全個体から、限界は χ²。報告に
scale_lower scale_upper を加える</source>
        <translation>fix the shape β (Weibayes) on Weibull paper (--dist min
--censoring right --xscale log) with --fit mle: η from
every unit, bounds from χ²; the report appends
scale_lower scale_upper</translation>
    </message>
    <message>
        <source>--fixed-shape には 0 より大きく 100 以下の数を指定してください: %1</source>
        <translation>--fixed-shape takes a number above 0 and at most 100: %1</translation>
    </message>
    <message>
        <source>--fixed-shape はワイブル用紙 (--dist min --censoring right --xscale log) で --fit mle の
ときだけ使えます (区間データを除く)。</source>
        <translation>--fixed-shape applies only on Weibull paper (--dist min --censoring right --xscale log)
with --fit mle (and not to interval data).</translation>
    </message>
    <message>
        <source>故障モード (記号) ごとに他のモードの故障を打ち切りとして最尤法で当てはめ、
モード別の直線と系の曲線を描き、報告に水準 L:MODE と L:system の行を加える
(右側打ち切りの最小値分布か最大値分布で、記号のあるデータ形式)</source>
        <translation>fit each failure mode (mark) by maximum likelihood,
the other modes&apos; failures as suspensions, draw the
modes&apos; lines and the system curve, and add the
report rows L:MODE and L:system (formats with marks,
suspensions beyond their values)</translation>
    </message>
    <message>
        <source>--modes は記号のあるデータ形式 (--format 2〜4) で、最大値分布か、右側打ち切りの
最小値分布 (--dist min --censoring right) のときだけ使えます。</source>
        <translation>--modes needs a data format with marks (--format 2 to 4) and the
maximum-value distribution or the minimum-value one with right
censoring (--dist min --censoring right).</translation>
    </message>
    <message>
        <source>CSV ファイル (.csv、1 行目が列名) の列: value=列名 に
count=, mark=, level= を続ける (値だけなら形式 1、記号つきで 2、
個数と記号で 3、--format 4 で区間データ)。level の列が
あれば、その値ごとに水準になる (現れた順、5 つまで)</source>
        <translation>the columns of CSV files (.csv, the first line names
them): value=NAME, then count=, mark=, level= (value
alone is format 1, with a mark 2, with a count and a
mark 3, --format 4 for interval data); each value of
a level column is a level (in order, up to 5)</translation>
    </message>
    <message>
        <source>--columns の指定が正しくありません: %1</source>
        <translation>--columns is not right: %1</translation>
    </message>
    <message>
        <source>--columns には value=列名 を含めてください。</source>
        <translation>--columns needs value=NAME.</translation>
    </message>
    <message>
        <source>CSV の日付つきの系列を暦年、暦月、または最初の日付から
DAYS 日ごとのブロックに分け、その最大値 (最小値分布では
最小値) を水準にする (--date-column が必要)</source>
        <translation>split a dated series of a CSV file into calendar
years, calendar months or blocks of DAYS days from
its first date, each block&apos;s maximum (minimum on the
minimum-value distribution) a row (--date-column)</translation>
    </message>
    <message>
        <source>--block-maxima には year, month か 1 以上の日数を指定してください: %1</source>
        <translation>--block-maxima takes year, month or a number of days of 1 or more: %1</translation>
    </message>
    <message>
        <source>--block-maxima の日付の列 (2024-03-01 か 2024/03/01)</source>
        <translation>the date column of --block-maxima (2024-03-01 or 2024/03/01)</translation>
    </message>
    <message>
        <source>観測が中央のブロックの半分に満たないブロック (端の年や月) を
残す (既定) か除く。どちらでも標準エラーに一覧を出す</source>
        <translation>keep (default) or drop the blocks with fewer than
half the observations of the median block (part
years or months at the ends); listed on standard
error either way</translation>
    </message>
    <message>
        <source>--short-blocks には keep か drop を指定してください: %1</source>
        <translation>--short-blocks takes keep or drop: %1</translation>
    </message>
    <message>
        <source>CSV ファイルには --columns で列を指定してください。</source>
        <translation>Name the columns of CSV files with --columns.</translation>
    </message>
    <message>
        <source>--columns と --block-maxima は CSV ファイル (.csv) に使います。</source>
        <translation>--columns and --block-maxima are for CSV files (.csv).</translation>
    </message>
    <message>
        <source>--block-maxima と --date-column は一緒に指定してください。</source>
        <translation>Give --block-maxima and --date-column together.</translation>
    </message>
    <message>
        <source>水準は 5 つまでです。</source>
        <translation>There can be at most 5 levels.</translation>
    </message>
    <message>
        <source>列 &quot;%1&quot; がありません。</source>
        <translation>There is no column &quot;%1&quot;.</translation>
    </message>
    <message>
        <source> (ほかに %1 行)</source>
        <translation> (and %1 more rows)</translation>
    </message>
    <message>
        <source>%1 行目: %2%3</source>
        <translation>line %1: %2%3</translation>
    </message>
    <message>
        <source>%1: 水準%2 の %3 行のうち、データ入力可能数の %4 行だけを読みました。</source>
        <translation>%1: of the %3 rows of level %2, only the %4 rows the data size allows were read.</translation>
    </message>
    <message>
        <source>%1: 水準%2 の観測の少ないブロックを除きました: %3</source>
        <translation>%1: level %2: blocks with few observations left out: %3</translation>
    </message>
    <message>
        <source>%1: 水準%2 に観測の少ないブロックがあります: %3</source>
        <translation>%1: level %2 has blocks with few observations: %3</translation>
    </message>
    <message>
        <source>水準%1 = %2</source>
        <translation>level %1 = %2</translation>
    </message>
    <message>
        <source>最小二乗の直線の向き: X (値) を Y (用紙の変数) に回帰 (既定)
/ Y を X に回帰。y-on-x では報告に列 regression</source>
        <translation>direction of the least-squares line: X (the value)
regressed on Y (the paper&apos;s variate, default) / Y on
X; with y-on-x the report has a column regression</translation>
    </message>
    <message>
        <source>--%1 には %2 から %3 までの整数を指定してください: %4</source>
        <translation>--%1 needs a whole number from %2 to %3: %4</translation>
    </message>
    <message>
        <source>ピボタル限界で水準ごとに発生させる標本の数
(100〜100000、既定 2000)</source>
        <translation>samples simulated per level for pivotal
bounds (100 to 100000, default 2000)</translation>
    </message>
    <message>
        <source>ピボタル限界の乱数の種 (0〜2147483647、既定 1)。
同じ種なら同じ限界</source>
        <translation>seed of the pivotal bounds&apos; random numbers
(0 to 2147483647, default 1); the same seed
gives the same bounds</translation>
    </message>
    <message>
        <source>信頼限界 (両側、%) を描いて報告
(既定 none)</source>
        <translation>draw and report two-sided confidence bounds
(%) (default none)</translation>
    </message>
    <message>
        <source>信頼限界の求め方: 最尤法のフィッシャー行列 (既定)
/ 尤度比 (プロファイル尤度。限界がなければ -)
/ 点の順位のベータ分布 / ピボタル (シミュレーション)。
後の 2 つは最小二乗法の直線にも</source>
        <translation>how bounds are formed: Fisher matrix of
maximum likelihood (default) / likelihood
ratio (profile likelihood; - where a bound
does not exist) / the beta distribution of
each point&apos;s rank / pivotal (simulation);
the last two also for the least-squares line</translation>
    </message>
    <message>
        <source>水準ごとに寿命分布を最尤法で当てはめ、AICc の小さい順に
報告の後にタブ区切りで表示: level dist xscale threshold
mu sigma loglik aicc bic ad rank (dist は max, min, normal,
logistic, exponential。mu と sigma は x − γ か ln(x − γ) の
位置と尺度、exponential では γ と θ。打切りは寿命データと
して読む。当てはまらない値は -)</source>
        <translation>fit life distributions to each level by maximum likelihood
and print them after the report in order of AICc, tab-separated:
level dist xscale threshold mu sigma loglik aicc bic ad rank
(dist is max, min, normal, logistic or exponential; mu and
sigma are the location and scale of x − γ or ln(x − γ), γ and θ
for the exponential; censored rows are read as life data;
- where a value does not apply)</translation>
    </message>
    <message>
        <source>水準%1, %2: %3</source>
        <translation>Level %1, %2: %3</translation>
    </message>
    <message>
        <source>標準出力に水準ごとの結果を表示 (タブ区切り:
level method points alpha u mean variance r
shape scale fit loglik blife blife_lower blife_upper
ad ad_p ... dist mu sigma threshold; shape と scale は
対数尺の m と η、普通尺では -。mu と sigma は分布の
位置と尺度 (対数尺では ln x の)。当てはまらない値は -)</source>
        <translation>write each level&apos;s results to standard output
(tab-separated: level method points alpha u mean
variance r shape scale fit loglik blife blife_lower
blife_upper ad ad_p ... dist mu sigma threshold; shape
and scale are m and eta of the logarithmic scale, - on
the linear scale; mu and sigma are the distribution&apos;s
location and scale (of ln x on the logarithmic scale);
- where a value does not apply)</translation>
    </message>
    <message>
        <source>分布: 最大値分布 (既定)、最小値分布、正規 (対数軸で
対数正規)、ロジスティック (対数ロジスティック)、指数</source>
        <translation>distribution: maximum-value (default), minimum-value,
normal (lognormal on a logarithmic axis), logistic
(loglogistic there) or exponential</translation>
    </message>
    <message>
        <source>しきい値 γ: なし (既定)、最尤推定 (fit)、または値。
ワイブル用紙と対数正規用紙 (--xscale log) では t - γ
を描いて当てはめる。指数用紙 (線形軸) では値だけ。
報告の列 threshold に γ</source>
        <translation>threshold γ: none (default), fitted by maximum likelihood
(fit), or a value. On Weibull and lognormal paper
(--xscale log) t - γ is plotted and fitted; on exponential
paper (linear axis) a value only. γ in the report&apos;s
column threshold</translation>
    </message>
    <message>
        <source>--threshold には none、fit または数を指定してください: %1</source>
        <translation>--threshold takes none, fit or a number: %1</translation>
    </message>
    <message>
        <source>--threshold はワイブル用紙 (--dist min --censoring right) と対数正規用紙
(--dist normal) の対数軸、または指数用紙 (--dist exponential、線形軸、
値だけ) で使えます。</source>
        <translation>--threshold applies on Weibull paper (--dist min --censoring right)
and lognormal paper (--dist normal) with the logarithmic axis, or on
exponential paper (--dist exponential, linear axis, a value only).</translation>
    </message>
    <message>
        <source>水準ごとにしきい値が違うため、水準を比較できません。</source>
        <translation>The levels have thresholds that differ, so they cannot be compared.</translation>
    </message>
</context>
<context>
    <name>velk::PlotDriver</name>
    <message>
        <source>最尤推定には異なる故障値が2つ以上必要です。</source>
        <translation>Maximum likelihood needs at least two different failure values.</translation>
    </message>
    <message>
        <source>対数目盛りの最尤推定には正の値が必要です。</source>
        <translation>Maximum likelihood on a logarithmic scale needs positive values.</translation>
    </message>
    <message>
        <source>最尤推定が収束しませんでした。</source>
        <translation>Maximum likelihood did not converge.</translation>
    </message>
    <message>
        <source>データの数が不足しています。水準%1</source>
        <translation>Too few data. Level %1</translation>
    </message>
    <message>
        <source>X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。</source>
        <translation>The plot cannot be drawn: the X-axis minimum and maximum are equal or the range is not valid.</translation>
    </message>
    <message>
        <source>対数尺ではX軸の最小値を0より大きくしてください。</source>
        <translation>On a logarithmic scale the X-axis minimum must be above 0.</translation>
    </message>
    <message>
        <source>扱えない数値があります。水準%1 の %2 行目</source>
        <translation>A value cannot be used. Level %1, row %2</translation>
    </message>
    <message>
        <source>対数尺では0以下の値を描けません。水準%1 の %2 行目</source>
        <translation>A logarithmic scale cannot show values of 0 or below. Level %1, row %2</translation>
    </message>
    <message>
        <source>水準 %1: %2</source>
        <translation>Level %1: %2</translation>
    </message>
    <message>
        <source>データが不足です。水準%1</source>
        <translation>Not enough data. Level %1</translation>
    </message>
    <message>
        <source>尤度比</source>
        <translation>LR</translation>
    </message>
    <message>
        <source>Fisher</source>
        <translation>Fisher</translation>
    </message>
    <message>
        <source>信頼限界: %1 % %2</source>
        <translation>Bounds: %1 % %2</translation>
    </message>
    <message>
        <source>打ち切り: 右側打ち切り</source>
        <translation>Censoring: right</translation>
    </message>
    <message>
        <source>打ち切り: 順位の向き</source>
        <translation>Censoring: ranking</translation>
    </message>
    <message>
        <source>X軸の範囲の外にあるため描かれていない点があります。</source>
        <translation>Some points lie beyond the X axis and are not drawn.</translation>
    </message>
    <message>
        <source>水準%1: %2 点</source>
        <translation>Level %1: %2 point(s)</translation>
    </message>
    <message>
        <source>打ち切りのある水準を順位の向きで計算しました。寿命データ（打ち切った個体はその値より後に壊れる）のワイブル解析では、打ち切りの向きを「右側打ち切り（寿命データ）」にしてください（velk-plot では --censoring right）。</source>
        <translation>Levels with censored rows were ranked in the ranking direction. For a Weibull analysis of life data (a censored unit fails after its value), choose the censoring direction &quot;Right censoring (life data)&quot; (in velk-plot, --censoring right).</translation>
    </message>
    <message>
        <source>データサイズが範囲を越えました。水準%1</source>
        <translation>The data exceed the rows a level may hold. Level %1</translation>
    </message>
    <message>
        <source>一般化極値分布 (GEV) は線形の X 軸でだけ当てはめます。</source>
        <translation>The generalized extreme-value distribution (GEV) is fitted on a linear X axis only.</translation>
    </message>
    <message>
        <source>一般化極値分布 (GEV) の当てはめには異なる故障値が3つ以上必要です。</source>
        <translation>The GEV fit needs at least three distinct failure values.</translation>
    </message>
    <message>
        <source>一般化極値分布 (GEV) の尤度に最大がありません (形状 ξ が -1 以下か、収束しません)。</source>
        <translation>The GEV likelihood has no maximum (the shape ξ is -1 or below, or the fit does not converge).</translation>
    </message>
    <message>
        <source>χ²</source>
        <translation>χ²</translation>
    </message>
    <message>
        <source>故障モード別の解析は、故障モードの記号を入力するデータ形式で、打ち切った個体がその値より後に壊れるとき (最大値分布、または右側打ち切りの最小値分布) に使えます。</source>
        <translation>Failure modes are fitted for data formats with marks when a suspended item fails after its value (the maximum-value distribution, or the minimum-value distribution with right censoring).</translation>
    </message>
    <message>
        <source>水準 %1, 故障モード %2: %3</source>
        <translation>Level %1, failure mode %2: %3</translation>
    </message>
    <message>
        <source>回帰: Y を X に</source>
        <translation>Regression: Y on X</translation>
    </message>
    <message>
        <source>ピボタル限界は区間データには求めません。</source>
        <translation>Pivotal bounds are not formed for interval data.</translation>
    </message>
    <message>
        <source>ピボタル限界は個体が %1 以下の水準で求めます。</source>
        <translation>Pivotal bounds are formed for levels of at most %1 units.</translation>
    </message>
    <message>
        <source>ピボタル限界: 発生させた標本の半数以上で直線が求まりませんでした。</source>
        <translation>Pivotal bounds: no line could be fitted to half or more of the simulated samples.</translation>
    </message>
    <message>
        <source>信頼限界: %1 %</source>
        <translation>Bounds: %1 %</translation>
    </message>
    <message>
        <source>(ベータ二項)</source>
        <translation>(beta-binomial)</translation>
    </message>
    <message>
        <source>(ピボタル, %1 回)</source>
        <translation>(pivotal, %1 runs)</translation>
    </message>
    <message>
        <source>フレシェ</source>
        <translation>Fréchet</translation>
    </message>
    <message>
        <source>最大値 (ガンベル)</source>
        <translation>Largest extreme value (Gumbel)</translation>
    </message>
    <message>
        <source>ワイブル</source>
        <translation>Weibull</translation>
    </message>
    <message>
        <source>最小値 (ガンベル)</source>
        <translation>Smallest extreme value (Gumbel)</translation>
    </message>
    <message>
        <source>対数正規</source>
        <translation>Lognormal</translation>
    </message>
    <message>
        <source>正規</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>対数ロジスティック</source>
        <translation>Loglogistic</translation>
    </message>
    <message>
        <source>ロジスティック</source>
        <translation>Logistic</translation>
    </message>
    <message>
        <source>指数</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <source>3 母数%1</source>
        <translation>3-parameter %1</translation>
    </message>
    <message>
        <source>異なる故障値が足りません (2 母数の分布で 2 つ、3 母数で 3 つ、指数分布で 1 つ)。</source>
        <translation>Too few distinct failure values (2 for a two-parameter distribution, 3 for three parameters, 1 for the exponential).</translation>
    </message>
    <message>
        <source>対数尺と指数分布には、しきい値 (なければ 0) より大きい値が必要です。</source>
        <translation>A logarithmic axis and the exponential need values above the threshold (0 without one).</translation>
    </message>
    <message>
        <source>しきい値の尤度に、最初の故障より下で極大がありません。</source>
        <translation>The threshold&apos;s likelihood has no local maximum below the first failure.</translation>
    </message>
    <message>
        <source>3 母数ワイブル</source>
        <translation>3-parameter Weibull</translation>
    </message>
    <message>
        <source>3 母数対数正規</source>
        <translation>3-parameter lognormal</translation>
    </message>
    <message>
        <source>指数分布の最尤推定は線形軸だけで行えます。</source>
        <translation>The exponential&apos;s maximum-likelihood fit needs the linear axis.</translation>
    </message>
    <message>
        <source>水準 %1: しきい値 %2 が最小の値以上のため、しきい値なしで描きました。</source>
        <translation>Level %1: the threshold %2 is not below the smallest value; the level is drawn without it.</translation>
    </message>
</context>
<context>
    <name>velk::PlotWindow</name>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>印刷(&amp;P)</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>終了(&amp;E)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>編集(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>図をコピー(&amp;C)</source>
        <translation>&amp;Copy picture</translation>
    </message>
    <message>
        <source>解析(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>信頼限界を表示(&amp;B)</source>
        <translation>Show confidence &amp;bounds</translation>
    </message>
    <message>
        <source>信頼水準(&amp;C)</source>
        <translation>&amp;Confidence level</translation>
    </message>
    <message>
        <source>Bライフ(&amp;F)</source>
        <translation>B-li&amp;fe</translation>
    </message>
    <message>
        <source>打ち切りデータの打点位置(&amp;P)</source>
        <translation>&amp;Plotting positions of censored data</translation>
    </message>
    <message>
        <source>結果の表示(&amp;R)...</source>
        <translation>&amp;Results...</translation>
    </message>
    <message>
        <source>再描画実行</source>
        <translation>Redraw</translation>
    </message>
    <message>
        <source>画面の保存</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>データ入力へ</source>
        <translation>Data entry</translation>
    </message>
    <message>
        <source>解析の設定を保存できませんでした。この設定は終了まで有効です。</source>
        <translation>The analysis settings could not be saved. They apply until the program ends.</translation>
    </message>
    <message>
        <source>ビットマップ(*.bmp)|*.bmp|PNG(*.png)|*.png|SVG(*.svg)|*.svg|PDF(*.pdf)|*.pdf|全て(*.*)|*.*</source>
        <translation>Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png|SVG (*.svg)|*.svg|PDF (*.pdf)|*.pdf|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>%1 は既に存在します。
上書きしますか？</source>
        <translation>%1 already exists.
Replace it?</translation>
    </message>
    <message>
        <source>画面を保存できませんでした。
%1</source>
        <translation>The picture could not be saved.
%1</translation>
    </message>
    <message>
        <source>プリンターがエラーを返しました。</source>
        <translation>The printer reported an error.</translation>
    </message>
    <message>
        <source>印刷できませんでした。
%1</source>
        <translation>The picture could not be printed.
%1</translation>
    </message>
    <message>
        <source>信頼領域(&amp;G)...</source>
        <translation>Confidence re&amp;gions...</translation>
    </message>
    <message>
        <source>信頼限界の方法(&amp;T)</source>
        <translation>Bounds me&amp;thod</translation>
    </message>
    <message>
        <source>再現期間 T (ブロック数) をカンマで区切って入力してください。</source>
        <translation>Type the return periods T (in blocks), separated by commas.</translation>
    </message>
    <message>
        <source>再現期間には 1 より大きい数を 20 個までカンマで区切って入力してください。</source>
        <translation>Return periods are up to 20 numbers above 1, separated by commas.</translation>
    </message>
    <message>
        <source>再現期間(&amp;N)...</source>
        <translation>Retur&amp;n periods...</translation>
    </message>
    <message>
        <source>再現期間の目盛(&amp;X)</source>
        <translation>Return-period a&amp;xis</translation>
    </message>
    <message>
        <source>一般化極値分布 (GEV)(&amp;V)</source>
        <translation>GE&amp;V fit</translation>
    </message>
    <message>
        <source>完全データの打点位置(&amp;K)</source>
        <translation>Ran&amp;ks of complete data</translation>
    </message>
    <message>
        <source>試験計画(&amp;D)...</source>
        <translation>Zero-failure test &amp;design...</translation>
    </message>
    <message>
        <source>形状パラメータを固定(&amp;W)...</source>
        <translation>Fixed &amp;Weibull shape...</translation>
    </message>
    <message>
        <source>既知の形状パラメータ β を入力してください (空欄にすると固定しません)。</source>
        <translation>Type the known shape β (leave it empty for none).</translation>
    </message>
    <message>
        <source>形状パラメータには 0 より大きく 100 以下の数を入力してください。</source>
        <translation>Type a shape above 0 and at most 100.</translation>
    </message>
    <message>
        <source>故障モード別の解析(&amp;O)</source>
        <translation>Competing failure m&amp;odes</translation>
    </message>
    <message>
        <source>回帰の向き(&amp;I)</source>
        <translation>Regress&amp;ion direction</translation>
    </message>
    <message>
        <source>ピボタル限界のための標本を発生させています...</source>
        <translation>Simulating samples for the pivotal bounds...</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>ピボタル限界の標本数と種(&amp;U)...</source>
        <translation>Pivotal sim&amp;ulations and seed...</translation>
    </message>
    <message>
        <source>標本数は 100 から 100000 まで、種は 0 から 2147483647 までの整数を、カンマで区切って入力してください。</source>
        <translation>Type the samples as a whole number from 100 to 100000 and the seed as one from 0 to 2147483647, separated by a comma.</translation>
    </message>
    <message>
        <source>ピボタル限界の水準ごとの標本数 (100〜100000) と乱数の種 (0〜2147483647) を
「2000, 1」の形で入力してください。</source>
        <translation>The samples per level of the pivotal bounds (100 to 100000) and the seed
of their random numbers (0 to 2147483647), typed as &quot;2000, 1&quot;:</translation>
    </message>
</context>
<context>
    <name>velk::Project</name>
    <message>
        <source>プロジェクトファイルの「%1」が正しくありません。</source>
        <translation>&quot;%1&quot; of the project file is not correct.</translation>
    </message>
    <message>
        <source>水準%1の%2</source>
        <translation>%2 of level %1</translation>
    </message>
    <message>
        <source>水準%1</source>
        <translation>level %1</translation>
    </message>
    <message>
        <source>水準%1の%2行目</source>
        <translation>row %2 of level %1</translation>
    </message>
    <message>
        <source>プロジェクトファイルが大きすぎます。</source>
        <translation>The project file is too large.</translation>
    </message>
    <message>
        <source>プロジェクトファイルではないか、壊れています。
(%1 バイト目)</source>
        <translation>This is not a project file, or it is damaged.
(byte %1)</translation>
    </message>
    <message>
        <source>プロジェクトファイルではありません。</source>
        <translation>This is not a project file.</translation>
    </message>
    <message>
        <source>このプロジェクトファイルは新しい版 (%1) のため開けません。この版で開けるのは版 %2 までです。</source>
        <translation>This project file is of a newer version (%1) and cannot be opened. This version opens versions up to %2.</translation>
    </message>
    <message>
        <source>プロジェクトファイルがありません。
%1</source>
        <translation>The project file does not exist.
%1</translation>
    </message>
    <message>
        <source>プロジェクトファイルを読めません。
%1
(%2)</source>
        <translation>The project file cannot be read.
%1
(%2)</translation>
    </message>
    <message>
        <source>水準%1のデータ数は %2です。[データ入力可能数=%3] 余分なデータを削除して処理を続けます。</source>
        <translation>Level %1 holds %2 rows. [Rows that fit: %3] The rows beyond are left out.</translation>
    </message>
</context>
<context>
    <name>velk::Recovery</name>
    <message>
        <source>復元用のファイルを書き込めません。作業はこのまま続けられますが、異常終了した場合にデータを復元できません。
%1</source>
        <translation>The recovery file cannot be written. You can go on working, but after a crash the data cannot be restored.
%1</translation>
    </message>
    <message>
        <source>前回の作業が正常に終了しませんでした。データを復元しますか？</source>
        <translation>The last session did not end normally. Restore its data?</translation>
    </message>
    <message>
        <source>データを復元できませんでした。
%1
%2</source>
        <translation>The data could not be restored.
%1
%2</translation>
    </message>
</context>
<context>
    <name>velk::RecoveryFile</name>
    <message>
        <source>フォルダーを作成できません。
%1</source>
        <translation>The folder cannot be created.
%1</translation>
    </message>
    <message>
        <source>フォルダーに書き込めません。
%1</source>
        <translation>The folder cannot be written.
%1</translation>
    </message>
</context>
<context>
    <name>velk::RegionPicture</name>
    <message>
        <source>信頼領域 (%1%、尤度比)</source>
        <translation>Confidence regions (%1%, likelihood ratio)</translation>
    </message>
    <message>
        <source>最尤法で当てはめた水準がありません。</source>
        <translation>No level has a maximum-likelihood fit.</translation>
    </message>
    <message>
        <source>η</source>
        <translation>η</translation>
    </message>
    <message>
        <source>ｕ</source>
        <translation>u</translation>
    </message>
    <message>
        <source>ｍ</source>
        <translation>m</translation>
    </message>
    <message>
        <source>α</source>
        <translation>α</translation>
    </message>
    <message>
        <source>水準 %1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>中央値 e^μ</source>
        <translation>median e^μ</translation>
    </message>
    <message>
        <source>μ</source>
        <translation>μ</translation>
    </message>
    <message>
        <source>1/σ</source>
        <translation>1/σ</translation>
    </message>
    <message>
        <source>指数分布の母数は θ だけで、領域はありません。</source>
        <translation>The exponential has one parameter, θ: no region.</translation>
    </message>
</context>
<context>
    <name>velk::RegionsDialog</name>
    <message>
        <source>信頼領域</source>
        <translation>Confidence regions</translation>
    </message>
</context>
<context>
    <name>velk::ResultsDialog</name>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>水準</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>手法</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>あてはめ</source>
        <translation>Fit</translation>
    </message>
    <message>
        <source>件数</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>故障</source>
        <translation>Failures</translation>
    </message>
    <message>
        <source>打切</source>
        <translation>Censored</translation>
    </message>
    <message>
        <source>ｍ</source>
        <translation>m</translation>
    </message>
    <message>
        <source>α</source>
        <translation>α</translation>
    </message>
    <message>
        <source>η</source>
        <translation>η</translation>
    </message>
    <message>
        <source>ｕ</source>
        <translation>u</translation>
    </message>
    <message>
        <source>平均</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>分散</source>
        <translation>Variance</translation>
    </message>
    <message>
        <source>ｒ</source>
        <translation>r</translation>
    </message>
    <message>
        <source>対数尤度</source>
        <translation>Log-likelihood</translation>
    </message>
    <message>
        <source>%1 下限(%2)</source>
        <translation>%1 lower (%2)</translation>
    </message>
    <message>
        <source>%1 上限(%2)</source>
        <translation>%1 upper (%2)</translation>
    </message>
    <message>
        <source>AD</source>
        <translation>Anderson-Darling</translation>
    </message>
    <message>
        <source>p値</source>
        <translation>p-value</translation>
    </message>
    <message>
        <source>最尤法</source>
        <translation>Maximum likelihood</translation>
    </message>
    <message>
        <source>最小二乗法</source>
        <translation>Least squares</translation>
    </message>
    <message>
        <source>クリップボードにコピー</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>打点</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>検定</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>統計量</source>
        <translation>Statistic</translation>
    </message>
    <message>
        <source>自由度</source>
        <translation>df</translation>
    </message>
    <message>
        <source>同じ分布</source>
        <translation>Same distribution</translation>
    </message>
    <message>
        <source>同じ形状</source>
        <translation>Same shape</translation>
    </message>
    <message>
        <source>最尤法で当てはめた水準が 2 つ以上ないため、水準を比較できません。</source>
        <translation>Fewer than two levels have a maximum-likelihood fit, so the levels cannot be compared.</translation>
    </message>
    <message>
        <source>尤度比検定。p値が小さい (例えば 0.05 未満) ほど、水準の違いは偶然では説明しにくくなります。</source>
        <translation>Likelihood-ratio tests. The smaller p (below 0.05, say), the less chance explains the difference between the levels.</translation>
    </message>
    <message>
        <source>水準の比較</source>
        <translation>Comparing levels</translation>
    </message>
    <message>
        <source>比較をコピー</source>
        <translation>Copy comparison</translation>
    </message>
    <message>
        <source>モデル</source>
        <translation>Model</translation>
    </message>
    <message>
        <source>再現レベル</source>
        <translation>Return level</translation>
    </message>
    <message>
        <source>下限(%1)</source>
        <translation>Lower (%1)</translation>
    </message>
    <message>
        <source>上限(%1)</source>
        <translation>Upper (%1)</translation>
    </message>
    <message>
        <source>直線</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>ξ 下限(%1)</source>
        <translation>ξ lower (%1)</translation>
    </message>
    <message>
        <source>ξ 上限(%1)</source>
        <translation>ξ upper (%1)</translation>
    </message>
    <message>
        <source>逸脱度 (ξ = 0)</source>
        <translation>Deviance (ξ = 0)</translation>
    </message>
    <message>
        <source>直線 (ξ = 0)</source>
        <translation>Straight line (ξ = 0)</translation>
    </message>
    <message>
        <source>棄却 (5%)</source>
        <translation>rejected (5%)</translation>
    </message>
    <message>
        <source>棄却せず (5%)</source>
        <translation>not rejected (5%)</translation>
    </message>
    <message>
        <source>GEV</source>
        <translation>GEV</translation>
    </message>
    <message>
        <source>CSV で保存...</source>
        <translation>Save as CSV...</translation>
    </message>
    <message>
        <source>CSV(*.csv)|*.csv|全て(*.*)|*.*</source>
        <translation>CSV(*.csv)|*.csv|All(*.*)|*.*</translation>
    </message>
    <message>
        <source>%1 は既に存在します。
上書きしますか？</source>
        <translation>%1 already exists.
Replace it?</translation>
    </message>
    <message>
        <source>CSV ファイルを保存できませんでした。
%1</source>
        <translation>The CSV file could not be saved.
%1</translation>
    </message>
    <message>
        <source>故障モード</source>
        <translation>Failure mode</translation>
    </message>
    <message>
        <source>故障数</source>
        <translation>Failures</translation>
    </message>
    <message>
        <source>系</source>
        <translation>system</translation>
    </message>
    <message>
        <source>F 下限</source>
        <translation>F lower</translation>
    </message>
    <message>
        <source>F 上限</source>
        <translation>F upper</translation>
    </message>
    <message>
        <source>順位</source>
        <translation>Rank</translation>
    </message>
    <message>
        <source>分布</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>注記</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>分布の比較</source>
        <translation>Distributions</translation>
    </message>
    <message>
        <source>分布を描く(&amp;D)...</source>
        <translation>&amp;Draw the distribution...</translation>
    </message>
    <message>
        <source>水準ごとにしきい値が違うため、水準を比較できません。</source>
        <translation>The levels have thresholds that differ, so they cannot be compared.</translation>
    </message>
    <message>
        <source>μ</source>
        <translation>μ</translation>
    </message>
    <message>
        <source>σ</source>
        <translation>σ</translation>
    </message>
    <message>
        <source>用紙に描く(&amp;U)</source>
        <translation>&amp;Use on the plot</translation>
    </message>
</context>
<context>
    <name>velk::SaveFileDialog</name>
    <message>
        <source>ファイル保存処理</source>
        <translation>Save data file</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>クリップボードへの書き出し</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ファイル名が入力されていません</source>
        <translation>No file name has been typed</translation>
    </message>
    <message>
        <source>ファイルがあります上書きしますか？</source>
        <translation>The file exists. Replace it?</translation>
    </message>
    <message>
        <source>見出し「%1」の「&quot;」はファイルに書けないため、全角の「＂」として保存しました。</source>
        <translation>The file cannot hold the &quot; of the heading &quot;%1&quot;: it was saved as a full-width double quote.</translation>
    </message>
</context>
<context>
    <name>velk::Settings</name>
    <message>
        <source>完全データ形式</source>
        <translation>Complete data</translation>
    </message>
    <message>
        <source>打切りデータ形式</source>
        <translation>Censored data</translation>
    </message>
    <message>
        <source>打切り（件数付き）データ形式</source>
        <translation>Censored data with counts</translation>
    </message>
    <message>
        <source>区間データ形式</source>
        <translation>Interval data</translation>
    </message>
    <message>
        <source>悲観法</source>
        <translation>Pessimistic</translation>
    </message>
    <message>
        <source>楽観法</source>
        <translation>Optimistic</translation>
    </message>
    <message>
        <source>行わない</source>
        <translation>None</translation>
    </message>
    <message>
        <source>行う</source>
        <translation>Weighted</translation>
    </message>
    <message>
        <source>0.0001% --  0.5%</source>
        <translation>0.0001% --  0.5%</translation>
    </message>
    <message>
        <source>0.001%  --  5.0%</source>
        <translation>0.001%  --  5.0%</translation>
    </message>
    <message>
        <source>0.01%  -- 50.0%</source>
        <translation>0.01%  -- 50.0%</translation>
    </message>
    <message>
        <source>0.1%  -- 99.9%</source>
        <translation>0.1%  -- 99.9%</translation>
    </message>
    <message>
        <source>0.0001% -- 99.9%</source>
        <translation>0.0001% -- 99.9%</translation>
    </message>
    <message>
        <source>最大値分布</source>
        <translation>Maximum-value distribution</translation>
    </message>
    <message>
        <source>最小値分布</source>
        <translation>Minimum-value distribution</translation>
    </message>
    <message>
        <source>順位の向き</source>
        <translation>Ranking direction</translation>
    </message>
    <message>
        <source>右側打ち切り（寿命データ）</source>
        <translation>Right censoring (life data)</translation>
    </message>
    <message>
        <source>一般</source>
        <translation>System</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>最小二乗法</source>
        <translation>Least squares</translation>
    </message>
    <message>
        <source>最小二乗法(&amp;L)</source>
        <translation>&amp;Least squares</translation>
    </message>
    <message>
        <source>最尤法</source>
        <translation>Maximum likelihood</translation>
    </message>
    <message>
        <source>最尤法(&amp;M)</source>
        <translation>&amp;Maximum likelihood</translation>
    </message>
    <message>
        <source>累積ハザード法</source>
        <translation>Cumulative hazard</translation>
    </message>
    <message>
        <source>累積ハザード法(&amp;H)</source>
        <translation>Cumulative &amp;hazard</translation>
    </message>
    <message>
        <source>ジョンソンの修正順位</source>
        <translation>Johnson&apos;s adjusted ranks</translation>
    </message>
    <message>
        <source>ジョンソンの修正順位(&amp;J)</source>
        <translation>&amp;Johnson&apos;s adjusted ranks</translation>
    </message>
    <message>
        <source>フィッシャー行列</source>
        <translation>Fisher matrix</translation>
    </message>
    <message>
        <source>フィッシャー行列(&amp;F)</source>
        <translation>&amp;Fisher matrix</translation>
    </message>
    <message>
        <source>尤度比</source>
        <translation>Likelihood ratio</translation>
    </message>
    <message>
        <source>尤度比(&amp;L)</source>
        <translation>&amp;Likelihood ratio</translation>
    </message>
    <message>
        <source>メジアンランク</source>
        <translation>median ranks</translation>
    </message>
    <message>
        <source>メジアンランク(&amp;M)</source>
        <translation>&amp;Median ranks</translation>
    </message>
    <message>
        <source>ベナードの近似 (a = 0.3)</source>
        <translation>Benard (a = 0.3)</translation>
    </message>
    <message>
        <source>ベナードの近似 (a = 0.3)(&amp;B)</source>
        <translation>&amp;Benard (a = 0.3)</translation>
    </message>
    <message>
        <source>ヘイズン (a = 0.5)</source>
        <translation>Hazen (a = 0.5)</translation>
    </message>
    <message>
        <source>ヘイズン (a = 0.5)(&amp;H)</source>
        <translation>&amp;Hazen (a = 0.5)</translation>
    </message>
    <message>
        <source>ワイブル (a = 0)</source>
        <translation>Weibull (a = 0)</translation>
    </message>
    <message>
        <source>ワイブル (a = 0)(&amp;W)</source>
        <translation>&amp;Weibull (a = 0)</translation>
    </message>
    <message>
        <source>グリンゴルテン (a = 0.44)</source>
        <translation>Gringorten (a = 0.44)</translation>
    </message>
    <message>
        <source>グリンゴルテン (a = 0.44)(&amp;G)</source>
        <translation>&amp;Gringorten (a = 0.44)</translation>
    </message>
    <message>
        <source>カナン (a = 0.4)</source>
        <translation>Cunnane (a = 0.4)</translation>
    </message>
    <message>
        <source>カナン (a = 0.4)(&amp;C)</source>
        <translation>&amp;Cunnane (a = 0.4)</translation>
    </message>
    <message>
        <source>ブロム (a = 0.375)</source>
        <translation>Blom (a = 0.375)</translation>
    </message>
    <message>
        <source>ブロム (a = 0.375)(&amp;L)</source>
        <translation>B&amp;lom (a = 0.375)</translation>
    </message>
    <message>
        <source>X を Y に回帰</source>
        <translation>X on Y</translation>
    </message>
    <message>
        <source>X を Y に回帰 (用紙の直線)(&amp;X)</source>
        <translation>&amp;X on Y (the paper&apos;s line)</translation>
    </message>
    <message>
        <source>Y を X に回帰</source>
        <translation>Y on X</translation>
    </message>
    <message>
        <source>Y を X に回帰(&amp;Y)</source>
        <translation>&amp;Y on X</translation>
    </message>
    <message>
        <source>ベータ二項</source>
        <translation>Beta-binomial</translation>
    </message>
    <message>
        <source>ベータ二項 (最小二乗法にも)(&amp;B)</source>
        <translation>&amp;Beta-binomial (also least squares)</translation>
    </message>
    <message>
        <source>ピボタル (モンテカルロ)</source>
        <translation>Pivotal (Monte Carlo)</translation>
    </message>
    <message>
        <source>ピボタル (モンテカルロ、最小二乗法にも)(&amp;P)</source>
        <translation>&amp;Pivotal (Monte Carlo, also least squares)</translation>
    </message>
    <message>
        <source>指数分布</source>
        <translation>Exponential</translation>
    </message>
    <message>
        <source>正規分布</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>ロジスティック</source>
        <translation>Logistic</translation>
    </message>
    <message>
        <source>なし</source>
        <translation>none</translation>
    </message>
    <message>
        <source>推定</source>
        <translation>fitted</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>given</translation>
    </message>
</context>
<context>
    <name>velk::SettingsScreen</name>
    <message>
        <source>１</source>
        <translation>1</translation>
    </message>
    <message>
        <source>２</source>
        <translation>2</translation>
    </message>
    <message>
        <source>３</source>
        <translation>3</translation>
    </message>
    <message>
        <source>４</source>
        <translation>4</translation>
    </message>
    <message>
        <source>５</source>
        <translation>5</translation>
    </message>
    <message>
        <source>◎表題(30文字) </source>
        <translation>◎Title (30 characters) </translation>
    </message>
    <message>
        <source>◎Ｘ軸 </source>
        <translation>◎X axis </translation>
    </message>
    <message>
        <source>最小値</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>最大値</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>単位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>◎Ｙ軸  目盛り </source>
        <translation>◎Y-axis scale </translation>
    </message>
    <message>
        <source>タイデータ処理</source>
        <translation>Ties</translation>
    </message>
    <message>
        <source>重み付け</source>
        <translation>Weighting</translation>
    </message>
    <message>
        <source>◎打切り記号   </source>
        <translation>◎Censoring mark </translation>
    </message>
    <message>
        <source>分布の選択</source>
        <translation>Distribution</translation>
    </message>
    <message>
        <source>打ち切りの向き</source>
        <translation>Censoring direction</translation>
    </message>
    <message>
        <source>データ形式</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>背景色</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>水準</source>
        <translation>Levels</translation>
    </message>
    <message>
        <source>表示言語 / Language</source>
        <extracomment>Japanese kept: the caption names itself in Japanese and in the language shown.</extracomment>
        <translation>Language / 表示言語</translation>
    </message>
    <message>
        <source>設定完了</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>【極値確率プロット&#x3000;パラメータ一覧】</source>
        <translation>[ Extreme-Value Probability Plot: Parameters ]</translation>
    </message>
    <message>
        <source>水準%1</source>
        <translation>Level %1</translation>
    </message>
    <message>
        <source>日本語</source>
        <extracomment>Japanese kept: the name of Japanese in Japanese, the same in every language.</extracomment>
        <translation>日本語</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>システムに合わせる</source>
        <translation>System&apos;s language</translation>
    </message>
    <message>
        <source>表示言語を保存できませんでした。この設定は終了まで有効です。</source>
        <translation>The language could not be saved. It applies until the program ends.</translation>
    </message>
    <message>
        <source>打切り記号を入力してください</source>
        <translation>Type a censoring mark</translation>
    </message>
    <message>
        <source>自動</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>◎データ数の上限</source>
        <translation>◎Rows per level</translation>
    </message>
    <message>
        <source>999～10000</source>
        <translation>999–10000</translation>
    </message>
    <message>
        <source>X軸の最小値</source>
        <translation>The X-axis minimum</translation>
    </message>
    <message>
        <source>X軸の最大値</source>
        <translation>The X-axis maximum</translation>
    </message>
    <message>
        <source>X軸の最小値と最大値が同じか、範囲が正しくないため描画できません。</source>
        <translation>The plot cannot be drawn: the X-axis minimum and maximum are equal or the range is not valid.</translation>
    </message>
    <message>
        <source>データ数の上限を保存できませんでした。この設定は終了まで有効です。</source>
        <translation>The rows per level could not be saved. The setting applies until the program ends.</translation>
    </message>
    <message>
        <source>%1「%2」は数値として読めません。</source>
        <translation>%1 &quot;%2&quot; does not read as a number.</translation>
    </message>
    <message>
        <source>データ数の上限には %1～%2 の整数を指定してください。</source>
        <translation>Give the rows per level as a whole number from %1 to %2.</translation>
    </message>
    <message>
        <source>水準%1 には %2 行のデータがあります。データ数の上限をそれより小さくはできません。</source>
        <translation>Level %1 holds %2 rows. The rows per level cannot be fewer.</translation>
    </message>
    <message>
        <source>X軸の範囲を決めるデータがありません。</source>
        <translation>There are no data to set the X range from.</translation>
    </message>
    <message>
        <source>対数尺では0以下の値を描けません。</source>
        <translation>A logarithmic scale cannot show values of 0 or below.</translation>
    </message>
    <message>
        <source>対数軸では対数正規分布、対数ロジスティック分布</source>
        <translation>On a logarithmic axis: lognormal, loglogistic</translation>
    </message>
    <message>
        <source>指定値</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>しきい値「%1」は数値として読めません。</source>
        <translation>The threshold &quot;%1&quot; cannot be read as a number.</translation>
    </message>
    <message>
        <source>しきい値</source>
        <translation>Threshold</translation>
    </message>
</context>
<context>
    <name>velk::SortDialog</name>
    <message>
        <source>データのソート</source>
        <translation>Sort data</translation>
    </message>
    <message>
        <source>実行</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>まとめ処理</source>
        <translation>Merge</translation>
    </message>
    <message>
        <source>分割処理</source>
        <translation>Split</translation>
    </message>
    <message>
        <source>データサイズが範囲を越えました。</source>
        <translation>The data exceed the rows a level may hold.</translation>
    </message>
</context>
<context>
    <name>velk::TestPlanDialog</name>
    <message>
        <source>寿命倍数 L から台数を求める</source>
        <translation>Units for a test of L lifetimes</translation>
    </message>
    <message>
        <source>台数 n から寿命倍数を求める</source>
        <translation>Lifetimes for a test of n units</translation>
    </message>
    <message>
        <source>信頼度 R (%)</source>
        <translation>Reliability R (%)</translation>
    </message>
    <message>
        <source>信頼水準 C (%)</source>
        <translation>Confidence C (%)</translation>
    </message>
    <message>
        <source>形状パラメータ β</source>
        <translation>Shape β</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>試験計画 (無故障試験)</source>
        <translation>Test design (zero failures)</translation>
    </message>
    <message>
        <source>寿命倍数 L</source>
        <translation>Lifetimes L</translation>
    </message>
    <message>
        <source>台数 n</source>
        <translation>Units n</translation>
    </message>
    <message>
        <source>必要な台数: %1 台 (各 %2 寿命、故障なし)</source>
        <translation>Units needed: %1 (each for %2 lifetimes, no failure)</translation>
    </message>
    <message>
        <source>必要な試験長: 各 %1 寿命 (%2 台、故障なし)</source>
        <translation>Test length needed: %1 lifetimes each (%2 units, no failure)</translation>
    </message>
    <message>
        <source>無故障で終えた試験が、片側の信頼水準 C で信頼度 R を実証します (描かれる信頼限界は両側です)。</source>
        <translation>A test that ends without a failure demonstrates R at the one-sided confidence C (the bounds drawn are two-sided).</translation>
    </message>
</context>
<context>
    <name>velk::TestPlanning</name>
    <message>
        <source>信頼度 R は 0 より大きく 100 より小さい % で指定してください。</source>
        <translation>Give the reliability R as a percentage above 0 and below 100.</translation>
    </message>
    <message>
        <source>信頼水準 C は 0 より大きく 100 より小さい % で指定してください。</source>
        <translation>Give the confidence C as a percentage above 0 and below 100.</translation>
    </message>
    <message>
        <source>形状パラメータ β は正の数で指定してください。</source>
        <translation>Give the shape parameter β as a positive number.</translation>
    </message>
    <message>
        <source>寿命倍数 L は正の数で指定してください。</source>
        <translation>Give the lifetimes L as a positive number.</translation>
    </message>
    <message>
        <source>試験台数 n は 1 以上の整数で指定してください。</source>
        <translation>Give the units n as a whole number of 1 or more.</translation>
    </message>
    <message>
        <source>必要な台数が大きすぎて数えられません。条件を見直してください。</source>
        <translation>The units needed are too many to count; review the inputs.</translation>
    </message>
</context>
<context>
    <name>velk::TransformDialog</name>
    <message>
        <source>[1]X=A*X+B </source>
        <translation>[1]X=A*X+B </translation>
    </message>
    <message>
        <source>[2]X=X/A+B </source>
        <translation>[2]X=X/A+B </translation>
    </message>
    <message>
        <source>[3]X=X^A+B </source>
        <translation>[3]X=X^A+B </translation>
    </message>
    <message>
        <source>[4]X=exp(X)</source>
        <translation>[4]X=exp(X)</translation>
    </message>
    <message>
        <source>[5]X=log(X)</source>
        <translation>[5]X=log(X)</translation>
    </message>
    <message>
        <source>[6]X=ln(X) </source>
        <translation>[6]X=ln(X) </translation>
    </message>
    <message>
        <source>[7]X=[X]   </source>
        <translation>[7]X=[X]   </translation>
    </message>
    <message>
        <source>[8]X=SQR(X)</source>
        <translation>[8]X=SQR(X)</translation>
    </message>
    <message>
        <source>[9]X=1/X   </source>
        <translation>[9]X=1/X   </translation>
    </message>
    <message>
        <source>データ変換</source>
        <translation>Convert values</translation>
    </message>
    <message>
        <source>変換実行</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>入力データが不正です。変換できません。</source>
        <translation>The values do not suit this formula. Nothing was converted.</translation>
    </message>
    <message>
        <source>変換データが０以下になります。変換できません。</source>
        <translation>Converted values would be 0 or below. Nothing was converted.</translation>
    </message>
    <message>
        <source>変換データが範囲を越えます。変換できません。</source>
        <translation>Converted values would be out of range. Nothing was converted.</translation>
    </message>
    <message>
        <source>０は指定できません</source>
        <translation>0 is not allowed</translation>
    </message>
</context>
<context>
    <name>velk::XScaleDialog</name>
    <message>
        <source>Ｘ軸の尺を指定してください</source>
        <translation>Choose the X-axis scale</translation>
    </message>
    <message>
        <source>普通尺</source>
        <translation>Linear</translation>
    </message>
    <message>
        <source>対数尺</source>
        <translation>Logarithmic</translation>
    </message>
</context>
<context>
    <name>velk::main</name>
    <message>
        <source>設定ファイルに書き込めません。
%1
設定は既定値で始まり、変更は保存されません。</source>
        <translation>The settings file cannot be written.
%1
The settings start from their defaults and changes are not kept.</translation>
    </message>
    <message>
        <source>%1
%2
ファイルは開かれていません。</source>
        <translation>%1
%2
The file has not been opened.</translation>
    </message>
</context>
</TS>
