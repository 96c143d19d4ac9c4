#include "client/start/orbel.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPixmap>

#include "client/common/orbel_resources.h"
#include "client/start/orbel_instance_mark.h"
#include "client/start/orbel_main.h"
#include "desktop/transport/orbel_qt_translation.h"
#include "gui/orbel_strings.h"

namespace {
orbel* the_application = nullptr;
constexpr char orbel_organisation[] = "__ORBEL";

// The command line as the process received it, the program first.
QStringList command_line(int argc, const char* const* argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}
}  // namespace

orbel::orbel() : instance_name(orbel_instance_name()) {
    the_application = this;
    // Finished sockets are dropped on the idle pass, never inside their own events.
    socket_list.set_purge_when_finished(false);
    idle_hook_ = std::make_unique<QObject>();
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, idle_hook_.get(), [this] { on_idle(); });
}

orbel::~orbel() {
    idle_hook_.reset();
    main_window.reset();
    if (the_application == this) the_application = nullptr;
}

orbel* orbel::instance() { return the_application; }

orbel& orbel_app() {
    Q_ASSERT(the_application);
    return *the_application;
}

int32_t orbel_hints_off() { return the_application ? the_application->hints_off : 0; }

bool orbel_accepts_command_line(const QStringList& arguments) {
    return arguments.size() == 2 && arguments.at(1) == QLatin1String("shell");
}

bool orbel::init_instance(const QStringList& arguments) {
    if (!instance_mark.lock(instance_name)) {
        orbel_find_running_instance(instance_name);
        return false;
    }
    if (!orbel_accepts_command_line(arguments)) return false;

    QCoreApplication::setOrganizationName(QLatin1String(orbel_organisation));
    QCoreApplication::setApplicationName(orbel_string(orbel_ids_app_name));
    if (auto image = orbel_load_png_resource(orbel_res_icon)) icon = QIcon(image->pixmap());

    main_window = std::make_unique<orbel_main>();
    main_window->set_on_closed([] { QCoreApplication::quit(); });
    main_window->create();
    return true;
}

void orbel::on_idle() {
    if (main_window && main_window->site_manager()) main_window->refresh_commands();
    socket_list.purge_finished();
}

int orbel_run(int argc, char** argv) {
    // Taken before the application is built: it removes the options it
    // knows ("-style fusion", "-reverse") from argv, and a command line
    // holding them is not the launcher's.
    const QStringList arguments = command_line(argc, argv);
    if (!orbel_accepts_command_line(arguments)) {
        // Windows are never shown for it, so no windowed application is
        // built (whose options, "-platform" one, could end the process
        // loudly): a running client is brought forward, then this one ends.
        QCoreApplication application(argc, argv);
        orbel client;
        client.init_instance(arguments);
        return 0;
    }
    QApplication application(argc, argv);
    orbel_load_qt_translation(application);
    // The main window decides when the program ends: the logon dialog closes
    // before the main window is first shown.
    application.setQuitOnLastWindowClosed(false);
    orbel client;
    if (!client.init_instance(arguments)) return 0;
    return application.exec();
}
