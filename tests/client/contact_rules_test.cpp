// The contact pages' rules without a window: keys and shown texts, add and
// delete as state changes of the holder, the import reader, the address
// book, and the number grammar of the SMS and share dialogs.
#include <gtest/gtest.h>

#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

#include "client/contacts/orbel_address_book.h"
#include "client/contacts/orbel_contact_table.h"
#include "client/contacts/orbel_number_list.h"
#include "desktop/orbel_contact_key.h"
#include "desktop/orbel_md5.h"
#include "desktop/orbel_textfile.h"
#include "gui/orbel_text.h"

namespace {

vux_unicode name(const char16_t* s) { return vux_unicode(s); }

// A table holding one entry as the service sends it (state 0).
vux_desktop_contact service_table(const char* value, const char16_t* n) {
    vux_desktop_contact t;
    const orbel_contact_key k = orbel_make_contact_key(vux_string(value));
    t.append_entry(vux_unicode(n), k.key, k.shown);
    t.set_state(0, 0);
    return t;
}

std::vector<int> states(const orbel_contact_table& t) {
    std::vector<int> out;
    for (int32_t i = 0; i < t.holder().entry_count(); ++i) out.push_back(t.holder().state_of(i));
    return out;
}

// Each row gives the expected shown text for a value. The shown text is 11 characters long. A
// phone number keeps its first three and last four digits. An address keeps the part before the at
// sign and pads it with stars, or is cut at 11 characters when that part is longer. A 32-digit hex
// value shows as all stars and keeps its lower-cased digits as the key.
TEST(ContactKey, KeyAndShownTextOfEachForm) {
    struct row {
        const char* value;
        const char* key;
        const char* shown;
    } rows[] = {
        {"13812345678", nullptr, "138****5678"},
        {"ab@mail.com", nullptr, "ab*********"},
        {"averylongname@x.org", nullptr, "averylongna"},
        {"0123456789ABCDEF0123456789abcdef", "0123456789abcdef0123456789abcdef", "***********"},
        // An address shows as given (typed ones arrive upper-cased); its key
        // is the digest of the lower-cased address.
        {"ANN@EXAMPLE.COM", "257c57037d384ae37ea27a07e8a01665", "ANN********"},
        {"Bob@Example.com", "4b9bb80620f03eb3719e0a061c14283d", "Bob********"},
    };
    // The key and the shown text are checked separately. The value is streamed on failure so the
    // failing row can be found.
    for (const row& r : rows) {
        const orbel_contact_key k = orbel_make_contact_key(vux_string(r.value));
        EXPECT_EQ(k.shown.str(), r.shown) << r.value;
        // Rows without an expected key expect the digest of the value exactly as written. Each
        // such value has no upper-case letters, so this agrees with the lower-casing rule that the
        // address rows pin down.
        if (r.key) {
            EXPECT_EQ(k.key.str(), r.key);
        } else {
            EXPECT_EQ(k.key.str(), orbel_md5_hex(vux_string(r.value)).str());
        }
    }
    // One address, one key, whichever way it was typed.
    EXPECT_EQ(orbel_make_contact_key(vux_string("Ann@Mail.COM")).key.str(),
              orbel_make_contact_key(vux_string("ann@mail.com")).key.str());
    // Only the key folds case: the shown text keeps the upper case that the address was typed in.
    EXPECT_EQ(orbel_make_contact_key(vux_string("ANN@MAIL.COM")).shown.str(), "ANN********");
}

// What an add puts into the entry: the key at byte 0, the shown text at 32.
TEST(ContactTable, EntryBytesOfAnAddedAddress) {
    // Both rows use the addresses from the key test above. The expected bytes therefore pin the
    // entry layout to the same key and shown text that the key maker returns.
    const struct {
        const char* value;
        const char* entry_hex;  // bytes 0-47
    } rows[] = {
        // typed "ann@example.com", upper-cased by the page
        {"ANN@EXAMPLE.COM",
         "3235376335373033376433383461653337656132376130376538613031363635"
         "414e4e2a2a2a2a2a2a2a2a0000000000"},
        // imported as written
        {"Bob@Example.com",
         "3462396262383036323066303365623337313965306130363163313432383364"
         "426f622a2a2a2a2a2a2a2a0000000000"},
    };
    for (const auto& r : rows) {
        // The limit is 100, so the single add cannot be refused as full.
        orbel_contact_table t(100);
        ASSERT_EQ(t.add_one(name(u"安"), vux_string(r.value)), orbel_contact_table::added::added);
        const vux_buffer& bytes = t.holder().entries;
        // One add makes the holder's buffer exactly one entry long. Entries are therefore packed
        // with nothing before the first one.
        ASSERT_EQ(bytes.length(), vux_desktop_contact::entry_size);
        // Only the first 48 bytes are compared: the 32 key bytes, the 11 shown bytes and zero
        // padding. The rest of the entry is not checked here.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), 48).toHex().toStdString(), r.entry_hex)
            << r.value;
    }
}

TEST(ContactTable, AddAndDeleteAsStateChanges) {
    // Same key, same name: nothing changes.
    {
        // Each block uses a fresh table, so states and rows start from nothing.
        orbel_contact_table t(100);
        t.fill(service_table("13812345678", u"张三"));
        // An unchanged add appends no entry, so the service entry stays alone in state 0.
        EXPECT_EQ(t.add_one(name(u"张三"), vux_string("13812345678")), orbel_contact_table::added::unchanged);
        EXPECT_EQ(states(t), (std::vector<int>{0}));
        EXPECT_EQ(t.rows().size(), 1u);
    }
    // Same key, another name: the service entry goes (3), the new one comes (1).
    {
        orbel_contact_table t(100);
        t.fill(service_table("13812345678", u"张三"));
        EXPECT_EQ(t.add_one(name(u"李四"), vux_string("13812345678")), orbel_contact_table::added::added);
        // The holder keeps the replaced entry marked 3 and appends the new one as 1. rows() shows
        // only live entries, which is why it still has one row.
        EXPECT_EQ(states(t), (std::vector<int>{3, 1}));
        ASSERT_EQ(t.rows().size(), 1u);
        EXPECT_TRUE(t.rows()[0].name == name(u"李四"));
        // Deleting after the replace acts on the live entry: 1 becomes 4.
        EXPECT_EQ(t.delete_rows({0}), -1);
        EXPECT_EQ(states(t), (std::vector<int>{3, 4}));
    }
    // A name past the entry's 23 units is kept cut, and the cut name is the same name.
    {
        orbel_contact_table t(100);
        // This name is 25 characters long, two past the limit.
        const vux_unicode long_name(u"一二三四五六七八九十一二三四五六七八九十一二三四五");
        t.add_one(long_name, vux_string("13812345678"));
        EXPECT_EQ(t.rows()[0].name.length(), 23);
        // The second add must compare the incoming name after the same cut. Otherwise a long name
        // would count as a rename and replace the entry on every add.
        EXPECT_EQ(t.add_one(long_name, vux_string("13812345678")), orbel_contact_table::added::unchanged);
    }
    // Replacing an entry added here drops it (4): nothing is sent for it.
    {
        orbel_contact_table t(100);
        // The two addresses differ only in case, so they share one key.
        t.add_one(name(u"王五"), vux_string("a@b.cn"));
        t.add_one(name(u"赵六"), vux_string("A@B.CN"));
        // The first entry was never sent, so replacing it drops it to 4 instead of 3.
        EXPECT_EQ(states(t), (std::vector<int>{4, 1}));
        EXPECT_EQ(t.rows().size(), 1u);
    }
    // Delete of a new row gives 4, of a service row 3; the selection moves
    // to the last deleted position, or the row before past the end.
    {
        orbel_contact_table t(100);
        // The table starts with two entries that are both in the service state.
        vux_desktop_contact table = service_table("13800000001", u"一");
        vux_desktop_contact::append_all_from(table, service_table("13800000002", u"二"));
        // Entry 1, the second service entry, is set to state 0 explicitly, so both rows count as
        // service rows before the two local adds.
        table.set_state(1, 0);
        t.fill(table);
        t.add_one(name(u"三"), vux_string("13800000003"));
        t.add_one(name(u"四"), vux_string("13800000004"));
        // Rows are 一, 二, 三, 四 at positions 0 to 3, and the positions are given out of order. The
        // highest deleted position is 2. Once row 0 is also gone, the row that followed it (四)
        // sits at 1, and that is the returned selection.
        EXPECT_EQ(t.delete_rows({2, 0}), 1);  // rows 一 and 三 go; 四 now at 1
        // Entries keep their holder order: 一 deleted from service (3), 二 untouched (0), 三 dropped
        // as never sent (4), 四 still new (1).
        EXPECT_EQ(states(t), (std::vector<int>{3, 0, 4, 1}));
        // Deleting 四, the last live row, leaves only 二. The selection falls back to the row
        // before, at 0.
        EXPECT_EQ(t.delete_rows({1}), 0);
        // live_entry looks only at live entries, so a key whose entry was deleted gives -1.
        EXPECT_EQ(t.live_entry(orbel_make_contact_key(vux_string("13800000004")).key), -1);
    }
}

TEST(ContactTable, EachPageStopsAtItsLimit) {
    // The three limits are the ones the pages are built with. Each run fills a fresh table exactly
    // to its limit.
    for (int limit : {100, 50, 10}) {
        orbel_contact_table t(limit);
        // Values run from 13800001000 upward: the prefix plus a four-digit index gives distinct
        // 11-digit numbers.
        for (int i = 0; i < limit; ++i)
            ASSERT_EQ(t.add_one(name(u"某人"), vux_string(("1380000" + std::to_string(1000 + i)).c_str())),
                      orbel_contact_table::added::added);
        EXPECT_TRUE(t.full());
        // The refused add appends nothing, as the entry count just below shows.
        EXPECT_EQ(t.add_one(name(u"某人"), vux_string("13900000000")), orbel_contact_table::added::full);
        EXPECT_EQ(t.holder().entry_count(), limit);
    }
}

// This is the fallback decoder handed to the import reader. It reports failure through the return
// value when Qt flags any GBK error, and otherwise copies the result as UTF-16 code units.
bool qt_gbk(const uint8_t* p, int32_t n, std::u16string& out) {
    QStringDecoder d("GBK");
    const QString s = d(QByteArrayView(p, n));
    if (d.hasError()) return false;
    out.assign(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
    return true;
}

// Builds a UTF-16 little-endian byte sequence behind its byte-order mark, low byte first for each
// code unit.
QByteArray utf16le(const QString& s) {
    QByteArray out("\xFF\xFE", 2);
    for (QChar c : s) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

TEST(ContactImport, DecodingByMark) {
    const QString text = QStringLiteral("张三 13812345678");
    // This is the big-endian counterpart: the opposite mark, then the high byte of each unit
    // first.
    QByteArray be("\xFE\xFF", 2);
    for (QChar c : text) {
        be.append(char(c.unicode() >> 8));
        be.append(char(c.unicode() & 0xFF));
    }
    QStringEncoder gbk("GBK");
    struct row {
        const char* what;
        QByteArray bytes;
        bool ok;
        QString decoded;
    } rows[] = {
        {"UTF-16 LE", utf16le(text), true, text},
        {"UTF-16 BE", be, true, text},
        {"UTF-16 LE mark, odd rest", QByteArray("\xFF\xFE\x41", 3), false, {}},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), true, text},
        {"UTF-8 mark, bad body", QByteArray("\xEF\xBB\xBF\xC3\x28", 5), false, {}},
        {"UTF-8 without mark", text.toUtf8(), true, text},
        {"GBK", gbk(text), true, text},
        {"one byte", QByteArray("a"), true, QStringLiteral("a")},
        {"two bytes: a bare LE mark", QByteArray("\xFF\xFE", 2), false, {}},
        {"three bytes: a bare UTF-8 mark, read as an empty text", QByteArray("\xEF\xBB\xBF"), true, {}},
    };
    // decode chooses the form from the leading mark. A UTF-16 mark needs an even number of bytes
    // after it. A UTF-8 mark needs a valid body. Unmarked text is read as UTF-8 when valid, and
    // the GBK row decodes only through the passed callback. A bare UTF-16 mark fails, while a bare
    // UTF-8 mark yields empty text.
    for (const row& r : rows) {
        orbel_textfile f;
        EXPECT_EQ(f.decode(vux_link(r.bytes.constData(), int32_t(r.bytes.size())), qt_gbk), r.ok) << r.what;
        // A failed decode is expected to leave text() empty. That is why failing rows compare
        // against an empty string.
        EXPECT_EQ(QString::fromStdU16String(f.text()), r.decoded) << r.what;
    }
}

// Rows cover the accepted separators between name and value: a space, an ASCII comma, and a
// full-width comma, each with or without a following space. "Bob Lee" keeps its inner space, so
// the value is what follows the last separator.
TEST(ContactImport, LineParser) {
    struct row {
        const char16_t* line;
        bool ok;
        const char* value;
        const char16_t* name;
    } rows[] = {
        {u"张三, 13812345678", true, "13812345678", u"张三"},
        {u"李四 li.si@mail.com", true, "li.si@mail.com", u"李四"},
        {u"王五，wang@mail.com", true, "wang@mail.com", u"王五"},
        {u"Bob Lee,bob@mail.com", true, "bob@mail.com", u"Bob Lee"},
        {u"赵六，13812345678", true, "13812345678", u"赵六"},
        {u",13812345678", false, "", u""},
        {u", 13812345678", false, "", u""},
        {u"a13812345678", false, "", u""},  // 12 characters
        {u"张三 a@b.cn", false, "", u""},   // short e-mail lines stay refused
        {u"张三 not-an-address", false, "", u""},
    };
    for (const row& r : rows) {
        orbel_textfile::pair p;
        // The line is printed as UTF-8 on failure because gtest cannot print a UTF-16 pointer
        // readably.
        EXPECT_EQ(orbel_textfile::parse_line(r.line, p), r.ok) << QString::fromUtf16(r.line).toStdString();
        // A refused line leaves nothing to compare in the pair.
        if (!r.ok) continue;
        EXPECT_EQ(p.value.str(), r.value);
        EXPECT_TRUE(p.name == vux_unicode(r.name));
    }
    // One bad line fails the whole import; blank lines and spaces are skipped.
    orbel_textfile f;
    // Surrounding spaces are trimmed and an empty line between CR LF endings is skipped. A final
    // line ended by LF alone is still read, so this text gives two pairs.
    f.set_text(u"  张三 13812345678  \r\n\r\n李四 13812345679\n");
    ASSERT_TRUE(f.parse());
    ASSERT_EQ(f.pairs().size(), 2u);
    EXPECT_EQ(f.pairs()[1].value.str(), "13812345679");
    f.set_text(u"张三 13812345678\r\nbad line\r\n李四 13812345679");
    // The middle line has no number, so the whole parse fails.
    EXPECT_FALSE(f.parse());
    // The two pairs from the earlier parse are cleared too. A failed import hands over no partial
    // list.
    EXPECT_TRUE(f.pairs().empty());
}

// One reader is reused across calls, so each call must set its own outcome rather than keep the
// last one.
TEST(ContactImport, WholeReaderOutcomes) {
    orbel_textfile f;
    const QByteArray good = QStringLiteral("张三 13812345678\r\n").toUtf8();
    const QByteArray blank("\r\n  \r\n");
    const QByteArray bad = QStringLiteral("张三 1381234\r\n").toUtf8();
    const QByteArray binary("\x80\x81\x82\x83", 4);
    EXPECT_EQ(orbel_read_contacts(vux_link(good.constData(), int32_t(good.size())), qt_gbk, f),
              orbel_import_error::none);
    // A null link with no bytes counts as an empty file.
    EXPECT_EQ(orbel_read_contacts(vux_link(), qt_gbk, f), orbel_import_error::empty);
    // Text made only of blank lines ends as empty, not as a parse error.
    EXPECT_EQ(orbel_read_contacts(vux_link(blank.constData(), int32_t(blank.size())), qt_gbk, f),
              orbel_import_error::empty);
    // This line decodes but its number has only seven digits, so it fails as a parse error.
    EXPECT_EQ(orbel_read_contacts(vux_link(bad.constData(), int32_t(bad.size())), qt_gbk, f),
              orbel_import_error::parse);
    // These four bytes decode neither way, so they are reported as a format error before any line
    // is parsed.
    EXPECT_EQ(orbel_read_contacts(vux_link(binary.constData(), 4), qt_gbk, f), orbel_import_error::format);
}

// Returns an empty array when the file cannot be opened, for example after the book deleted it.
QByteArray file_bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(AddressBook, RoundTripRemovalAndUnreadableBook) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("vux_ab.txt"));
    // The book is bound to a path inside a temporary folder. That path does not exist yet, so the
    // first read has nothing to load.
    orbel_address_book book(path);
    vux_string_list lines;
    // A missing file reads as an empty book, not as a failure.
    EXPECT_TRUE(book.read(lines));
    EXPECT_EQ(lines.count(), 0);
    EXPECT_TRUE(book.add(vux_string("13812345678 张三")));
    EXPECT_TRUE(book.add(vux_string("a@b.cn 李四")));
    // A duplicate add still reports success but writes no second copy, as the byte check below
    // shows.
    EXPECT_TRUE(book.add(vux_string("a@b.cn 李四")));  // already there
    EXPECT_EQ(file_bytes(path),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("13812345678 张三\r\na@b.cn 李四\r\n").toUtf8());
    ASSERT_TRUE(book.read(lines));
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(lines.item_at(1).str(), "a@b.cn 李四");

    EXPECT_TRUE(book.remove(vux_string("13812345678 张三")));
    EXPECT_TRUE(book.remove(vux_string("a@b.cn 李四")));
    // Removing the last line deletes the file instead of leaving a mark with no lines.
    EXPECT_FALSE(QFile::exists(path));

    // A book that is not UTF-8 (or is too large) is left as it is.
    const QByteArray foreign("\xD5\xC5\xC8\xFD 13812345678\r\n", 17);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(foreign);
    }
    // Once the file holds bytes that are not UTF-8, read, add and remove all refuse. The next
    // check shows the bytes are left untouched.
    EXPECT_FALSE(book.read(lines));
    EXPECT_FALSE(book.add(vux_string("13800000000 新人")));
    EXPECT_FALSE(book.remove(vux_string("13812345678 张三")));
    EXPECT_EQ(file_bytes(path), foreign);
    {
        QFile f(path);
        // resize pads the file with zero bytes up to one byte past the limit.
        ASSERT_TRUE(f.resize(orbel_address_book::max_file_size + 1));
    }
    EXPECT_FALSE(book.add(vux_string("13800000000 新人")));
    // The refused add does not shrink or rewrite the oversized file.
    EXPECT_EQ(QFileInfo(path).size(), orbel_address_book::max_file_size + 1);
}

// A line is a value, a space and a name. Its value must be an 11-digit number, or an address when
// mobile_only is false. The name must be present, non-empty and not too long.
TEST(AddressBook, EntriesOfLines) {
    struct row {
        const char* line;
        bool mobile_only;
        bool ok;
    } rows[] = {
        {"13812345678 张三", true, true},
        {"a@b.cn 李四", false, true},
        {"a@b.cn 李四", true, false},
        {"13812345678", false, false},
        {"13812345678 ", false, false},
        {"12345 张三", false, false},
        {"13812345678 这个名字太长了这个名字太长了这个名字太长了太长了", false, false},
    };
    for (const row& r : rows) {
        vux_string value;
        QString n;
        EXPECT_EQ(orbel_address_book_entry(vux_string(r.line), r.mobile_only, value, n), r.ok) << r.line;
    }
}

using namespace orbel_number_list;

// Builds count lines, each ended by CR LF. Each line is an 11-digit number made of 1380000 and the
// four-digit zero-padded index; numbers(2, 5) gives 13800000005 and 13800000006.
QString numbers(int count, int first = 0) {
    QString out;
    for (int i = 0; i < count; ++i) out += QStringLiteral("1380000%1\r\n").arg(first + i, 4, 10, QLatin1Char('0'));
    return out;
}

// Each row gives the verification text, the number text, the expected message and the count of
// numbers kept. Lines must end in CR LF, except that the last may omit it. Numbers are 11 digits
// starting with 1, duplicates count once, and the verification text must be non-blank and at most
// 15 characters.
TEST(NumberList, SmsGrammar) {
    struct row {
        const char* what;
        QString verification;
        QString text;
        QString message;
        int count;
    } rows[] = {
        {"two lines, one number", "河畔", "13812345678\r\n13812345678\r\n", "", 1},
        {"last line without CR LF", "河畔", "13812345678\r\n13812345679", "", 2},
        {"100 numbers", "河畔", numbers(100), "", 100},
        {"101 numbers", "河畔", numbers(101), "每次发送个数不能超过100个!", 0},
        {"101 lines, 100 distinct", "河畔", numbers(100) + numbers(1), "", 100},
        {"trailing space", "河畔", "13812345678 \r\n", "行结尾存在多余的空格!", 0},
        {"LF alone", "河畔", "13812345678\n13812345679", "数据换行有错误!", 0},
        {"5-digit last line", "河畔", "13812345678\r\n13812", "数据结尾有错误!", 0},
        {"short text", "河畔", "1381234567", "数据长度有错误!", 0},
        {"first digit", "河畔", "23812345678", "电话号码第一位有误!", 0},
        {"letter", "河畔", "1381234567a", "电话号码格式不对!", 0},
        {"15 characters", "一二三四五六七八九十一二三四五", "13812345678", "", 1},
        {"16 characters", "一二三四五六七八九十一二三四五六", "13812345678", "验证信息不能超过15个字符！", 0},
        {"blank verification", "  ", "13812345678", "验证信息不能为空！", 0},
    };
    for (const row& r : rows) {
        // A message keeps the dialog open. close must be true exactly when there is none.
        const sms_outcome o = sms_rule(r.verification, r.text);
        EXPECT_EQ(o.message, r.message) << r.what;
        EXPECT_EQ(o.close, r.message.isEmpty()) << r.what;
        EXPECT_EQ(o.numbers.count(), r.count) << r.what;
    }
    // First-seen order, and an empty list does nothing.
    const sms_outcome o = sms_rule("x", "13800000002\r\n13800000001\r\n13800000002");
    ASSERT_EQ(o.numbers.count(), 2);
    EXPECT_EQ(o.numbers.item_at(0).str(), "13800000002");
    // Empty text neither closes the dialog nor shows a message.
    const sms_outcome none = sms_rule("x", "");
    EXPECT_FALSE(none.close);
    EXPECT_TRUE(none.message.isEmpty());
    // A lone LF becomes CR LF, and an existing CR LF is left as it is.
    EXPECT_EQ(orbel_crlf_lines("1\n2\r\n3"), QString("1\r\n2\r\n3"));
}

// Each share line is either an 11-digit number, sent as its digest, or a 32-digit hex digest, sent
// lower-cased. Unlike SMS, duplicates are kept. The form is chosen by length, so a 32-character
// line starting with 1 is still a digest.
TEST(NumberList, ShareGrammar) {
    const QString digest = QStringLiteral("0123456789abcdef0123456789ABCDEF");
    // Digest of the number as the share rule is expected to compute it.
    const std::string md5 = orbel_md5_hex(vux_string("13812345678")).str();
    struct row {
        const char* what;
        QString text;
        QString message;
        std::string digests;
    } rows[] = {
        {"numbers, duplicates kept", "13812345678\r\n13812345678", "", md5 + md5},
        {"a lower-case digest", digest.toLower(), "", digest.toLower().toStdString()},
        {"two digests", digest + "\r\n" + digest + "\r\n", "", (digest + digest).toLower().toStdString()},
        {"31 digits then CR", digest.left(31) + "\r\n", "数据换行有错误!", ""},
        {"a digest starting with 1", "1" + digest.mid(1), "", ("1" + digest.mid(1)).toLower().toStdString()},
        {"a bad digit", "g" + digest.mid(1), "加密数据格式不对!", ""},
        {"a short digest", "abc", "数据长度有错误!", ""},
        {"a digest and a space", digest + " \r\n", "行结尾存在多余的空格!", ""},
        {"digest cut short", digest + "\r\nab", "数据结尾有错误!", ""},
    };
    for (const row& r : rows) {
        const share_outcome o = share_rule(r.text);
        EXPECT_EQ(o.message, r.message) << r.what;
        EXPECT_EQ(o.close, r.message.isEmpty()) << r.what;
        // The digests come back as one byte buffer of 32-character lower-case hex texts with no
        // separator. Two lines give 64 bytes.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(o.digests.data()), size_t(o.digests.length())), r.digests)
            << r.what;
    }
}

}  // namespace
