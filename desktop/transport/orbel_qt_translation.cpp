#include "desktop/transport/orbel_qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace {

struct supplied_text {
    const char* context;
    const char* english;
    const char16_t* chinese;
};

// Texts Qt 6 shows that its Chinese translation does not hold: the file
// chooser's type column names folders, drives and other entries in a
// context of its own (in the words the translation gives them elsewhere).
constexpr supplied_text supplied_texts[] = {
    {"QAbstractFileIconProvider", "Folder", u"文件夹"}, {"QAbstractFileIconProvider", "File Folder", u"文件夹"},
    {"QAbstractFileIconProvider", "Drive", u"驱动器"},  {"QAbstractFileIconProvider", "File", u"文件"},
    {"QAbstractFileIconProvider", "Unknown", u"未知"},
};

// Qt's translation, and where it has no text, the client's own.
class orbel_qt_translator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (!text.isEmpty() || !context || !source) return text;
        for (const supplied_text& t : supplied_texts)
            if (std::strcmp(t.context, context) == 0 && std::strcmp(t.english, source) == 0)
                return QString::fromUtf16(t.chinese);
        return text;
    }
};

}  // namespace

QTranslator* orbel_load_qt_translation(QCoreApplication& application) {
    auto* translator = new orbel_qt_translator(&application);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    return translator;
}
