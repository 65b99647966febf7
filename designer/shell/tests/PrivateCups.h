// A print system of the tests' own: a private CUPS scheduler with its configuration, spool
// and socket in a temporary folder, and print queues that write each job's PDF, unchanged,
// to a file of their own. While it runs, this process's CUPS requests (Qt's printers, the
// CUPS tools the tests start) go to it; the machine's own CUPS is neither asked nor changed.
// Where no scheduler can start (CUPS not installed), Reason() says why.
#pragma once

#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <dlfcn.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

class PrivateCups {
public:
    PrivateCups() : m_folder(vlxtest::MakeTempDir()) { Start(); }
    ~PrivateCups() { Stop(); }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    bool Running() const { return m_reason.empty(); }
    const std::string& Reason() const { return m_reason; }

    // A queue whose own default paper is paper (a page size name of its description:
    // "A4", "A5", "Letter"), writing every job to Output(name). Empty, or why it failed.
    std::string AddQueue(const std::string& name, const std::string& paper)
    {
        const std::string description = m_folder + "/" + name + ".ppd";
        QFile file(QString::fromStdString(description));
        if (!file.open(QIODevice::WriteOnly)) return "cannot write " + description;
        file.write(QByteArray::fromStdString(Description(paper)));
        file.close();
        return Tool("lpadmin", {"-p", name, "-E", "-v", "file://" + Output(name), "-P", description});
    }
    std::string SetDefault(const std::string& name) { return Tool("lpadmin", {"-d", name}); }
    std::string Reject(const std::string& name) { return Tool("cupsreject", {name}); }
    // The file the queue's last job was written to.
    std::string Output(const std::string& name) const { return m_folder + "/out/" + name + ".pdf"; }

    // Waits until the scheduler has finished every job handed to it: true when none is left
    // within a bound. Each look is a request to the scheduler, not a pause.
    bool JobsDone() const
    {
        for (QDeadlineTimer bound(60000); !bound.hasExpired();) {
            const vlxtest::ToolRun run = vlxtest::RunTool("lpstat", {"-o"});
            if (run.exitCode == 0 && run.out.empty()) return true;
            if (run.exitCode != 0) return false;
        }
        return false;
    }
    // The number of jobs the scheduler has completed.
    int CompletedJobs() const
    {
        const vlxtest::ToolRun run = vlxtest::RunTool("lpstat", {"-W", "completed", "-o"});
        int lines = 0;
        for (const char c : run.out) lines += c == '\n';
        return lines;
    }

    // Points this process's CUPS requests at the scheduler, or back at the machine's.
    void Attach() const { PointTo(m_socket); }
    static void Detach() { PointTo(std::nullopt); }
    // The CUPS library keeps the server it has used per thread: it is told, as well as the
    // environment that the tools started from here read.
    static void PointTo(const std::optional<std::string>& socket)
    {
        if (socket) setenv("CUPS_SERVER", socket->c_str(), 1);
        else unsetenv("CUPS_SERVER");
        unsetenv("PRINTER");
        unsetenv("LPDEST");
        // Kept loaded: its per-thread data is freed by the library itself at thread exit.
        if (void* cups = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NODELETE)) {
            using SetServer = void (*)(const char*);
            if (auto set = reinterpret_cast<SetServer>(dlsym(cups, "cupsSetServer")))
                set(socket ? socket->c_str() : nullptr);
            dlclose(cups);
        }
    }

private:
    void Start()
    {
        const QString scheduler = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (scheduler.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty()) {
            m_reason = "CUPS (cupsd, lpadmin) is not installed; scripts/setup.sh --tests installs it";
            return;
        }
        // The scheduler runs its filter as its own user when started by root: that user
        // reads the spool and runs the filter below this folder.
        ::chmod(m_folder.c_str(), 0755);
        for (const char* sub : {"/spool", "/cache", "/state", "/tmp", "/log", "/out", "/ppd"})
            QDir().mkpath(QString::fromStdString(m_folder + sub));
        m_socket = m_folder + "/cups.sock";
        m_filter = m_folder + "/passthrough";
        Write(m_filter,
              "#!/bin/sh\n# The job's PDF, unchanged.\nif [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n");
        ::chmod(m_filter.c_str(), 0755);
        Write(m_folder + "/cupsd.conf", "Listen " + m_socket +
                                            "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
                                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n"
                                            "</Policy>\n");
        Write(m_folder + "/cups-files.conf", "ServerRoot " + m_folder + "\nRequestRoot " + m_folder +
                                                 "/spool\nCacheDir " + m_folder + "/cache\nStateDir " + m_folder +
                                                 "/state\nTempDir " + m_folder + "/tmp\nAccessLog " + m_folder +
                                                 "/log/access_log\nErrorLog " + m_folder + "/log/error_log\nPageLog " +
                                                 m_folder + "/log/page_log\nFileDevice Yes\n");
        m_scheduler.start(scheduler, {"-f", "-c", QString::fromStdString(m_folder + "/cupsd.conf"), "-s",
                                      QString::fromStdString(m_folder + "/cups-files.conf")});
        if (!m_scheduler.waitForStarted(10000)) {
            m_reason = "cupsd did not start";
            return;
        }
        Attach();
        // Ready once it answers; each try is a request, bounded in all.
        for (QDeadlineTimer bound(30000); !bound.hasExpired();) {
            if (m_scheduler.state() != QProcess::Running) break;
            if (vlxtest::RunTool("lpstat", {"-r"}).out.find("scheduler is running") != std::string::npos) return;
        }
        m_reason = "cupsd did not answer: " + m_scheduler.readAllStandardError().toStdString() +
                   vlxtest::ReadFileText(m_folder + "/log/error_log");
        Stop();
    }
    void Stop()
    {
        if (m_scheduler.state() != QProcess::NotRunning) {
            m_scheduler.terminate();
            if (!m_scheduler.waitForFinished(10000)) m_scheduler.kill();
            m_scheduler.waitForFinished(10000);
        }
        Detach();
    }

    // This PPD's pages: A4, A5 and Letter, with paper the queue's default.
    std::string Description(const std::string& paper) const
    {
        std::string text =
            "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
            "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TESTPDF.PPD\"\n"
            "*Manufacturer: \"Test\"\n*Product: \"(PDF Writer)\"\n*ModelName: \"PDF Writer\"\n"
            "*ShortNickName: \"PDF Writer\"\n*NickName: \"PDF Writer\"\n*PSVersion: \"(3010.000) 0\"\n"
            "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n"
            "*Throughput: \"1\"\n*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
            "*cupsFilter: \"application/pdf 0 " +
            m_filter + "\"\n*DefaultResolution: 600dpi\n";
        struct Page {
            const char* name;
            const char* text;
            const char* points;
        };
        const Page pages[] = {{"A4", "A4", "595 842"}, {"A5", "A5", "420 595"}, {"Letter", "US Letter", "612 792"}};
        for (const char* option : {"PageSize", "PageRegion"}) {
            text += std::string("*OpenUI *") + option + ": PickOne\n*OrderDependency: 10 AnySetup *" + option +
                    "\n*Default" + option + ": " + paper + "\n";
            for (const Page& page : pages)
                text += std::string("*") + option + " " + page.name + "/" + page.text + ": \"<</PageSize[" +
                        page.points + "]>>setpagedevice\"\n";
            text += std::string("*CloseUI: *") + option + "\n";
        }
        text += "*DefaultImageableArea: " + paper + "\n*DefaultPaperDimension: " + paper + "\n";
        for (const Page& page : pages)
            text += std::string("*ImageableArea ") + page.name + "/" + page.text + ": \"0 0 " + page.points +
                    "\"\n*PaperDimension " + page.name + "/" + page.text + ": \"" + page.points + "\"\n";
        return text;
    }
    static void Write(const std::string& path, const std::string& text)
    {
        QFile file(QString::fromStdString(path));
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray::fromStdString(text));
    }
    // Runs a CUPS tool; empty, or what went wrong.
    static std::string RunCupsTool(const std::string& program, const QStringList& arguments)
    {
        const QString path = QStandardPaths::findExecutable(QString::fromStdString(program),
                                                            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
        const vlxtest::ToolRun run =
            vlxtest::RunTool(path.isEmpty() ? QString::fromStdString(program) : path, arguments);
        return run.exitCode == 0 ? std::string() : program + ": " + run.err;
    }
    static std::string Tool(const std::string& program, std::initializer_list<std::string> arguments)
    {
        QStringList list;
        for (const std::string& argument : arguments) list << QString::fromStdString(argument);
        return RunCupsTool(program, list);
    }
    std::string m_folder;
    std::string m_socket;
    std::string m_filter;
    std::string m_reason;
    QProcess m_scheduler;
};

// A machine without printers while it lives: CUPS requests go to a scheduler that is not there.
class NoPrintSystem {
public:
    NoPrintSystem() { PrivateCups::PointTo(vlxtest::MakeTempDir() + "/absent.sock"); }
    ~NoPrintSystem() { PrivateCups::PointTo(std::nullopt); }
    NoPrintSystem(const NoPrintSystem&) = delete;
    NoPrintSystem& operator=(const NoPrintSystem&) = delete;
};
