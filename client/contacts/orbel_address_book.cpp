/*
 * Reads and rewrites the local address book file, and splits a book line into value and name.
 * Every change reads the whole file, edits the list in memory and writes all of it back through
 * write. A book that read refuses is therefore never touched.
 */
#include "client/contacts/orbel_address_book.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "client/common/orbel_resources.h"
#include "core/vux_unicode.h"

orbel_address_book::orbel_address_book(QString path) : path_(path.isEmpty() ? orbel_address_book_path() : path) {}

bool orbel_address_book::read(vux_string_list& lines) const {
    lines.clear();
    QFile file(path_);
    if (!file.exists()) return true;
    // The size is tested before opening and again after reading one byte past the limit, in case
    // the file grew in between.
    if (file.size() > max_file_size || !file.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = file.read(max_file_size + 1);
    if (bytes.size() > max_file_size) return false;
    const vux_link view(bytes.constData(), int32_t(bytes.size()));
    // One invalid byte makes the whole book unreadable; no line is dropped alone.
    if (!view.is_utf8()) return false;
    lines.split_lines(view);
    return true;
}

bool orbel_address_book::write(const vux_string_list& lines) const {
    if (lines.count() == 0) return !QFile::exists(path_) || QFile::remove(path_);
    // Every write starts with the UTF-8 mark and ends each line, the last included, with CR LF.
    QByteArray bytes("\xEF\xBB\xBF");
    for (int32_t i = 0; i < lines.count(); ++i) {
        const vux_string& line = lines.item_at(i);
        bytes.append(line.data(), line.length());
        bytes.append("\r\n");
    }
    // The folder is created first for a book written the first time. QSaveFile writes elsewhere,
    // and commit replaces the book only when all bytes were written.
    QDir().mkpath(QFileInfo(path_).absolutePath());
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(bytes);
    return file.commit();
}

bool orbel_address_book::remove(const vux_string& line) const {
    vux_string_list lines;
    if (!read(lines)) return false;
    lines.remove(line);
    return write(lines);
}

bool orbel_address_book::add(const vux_string& line) const {
    vux_string_list lines;
    if (!read(lines)) return false;
    // Equal as text: a line another program wrote may spell a character
    // outside the basic plane in four bytes, where this client writes the
    // two halves of its pair in three each.
    const vux_unicode text = line.to_unicode();
    for (int32_t i = 0; i < lines.count(); ++i)
        if (vux_unicode_equal(lines.item_at(i).to_unicode(), text)) return true;
    lines.append(line);
    return write(lines);
}

bool orbel_address_book_entry(const vux_string& line, bool mobile_only, vux_string& value, QString& name) {
    const int32_t space = line.find_char(' ');
    // A line with no space (-1), a leading space (0) or only a trailing space fails. For example
    // "a " has its space at 1, which equals length − 1.
    if (space <= 0 || space == line.length() - 1) return false;
    value = line.left(space);
    // A mobile number always passes; an e-mail address passes only when mobile_only is false.
    if (!value.is_mobile_number() && (mobile_only || !value.is_email_address())) return false;
    const vux_string rest = line.substring(space + 1, line.length());
    vux_unicode units;
    // Everything after the first space, further spaces included, is the name.
    rest.decode_utf8_into(units);
    if (!units.is_valid_name()) return false;
    name = QString::fromUtf16(units.units(), units.length());
    return true;
}
