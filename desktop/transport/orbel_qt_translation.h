#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts in the programs' language: the buttons of message boxes and
// questions and the whole of Qt's file and colour choosers ("查找范围",
// "文件名", "取消"), from Qt's Chinese translation in Qt's translations
// folder, with the few texts that translation lacks ("Folder" in the
// chooser's type column) supplied here. Dates, sizes and file types that Qt
// formats for the default locale come out Chinese too: the default locale
// becomes Chinese (China). Both programs load it at start. The translator
// installed, owned by the application; null when Qt's translation is not
// installed there (Qt's texts then stay English).
QTranslator* orbel_load_qt_translation(QCoreApplication& application);
