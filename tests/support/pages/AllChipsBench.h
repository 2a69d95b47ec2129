// The bench of the tests that place each of the eight chips in turn: the simulator with all of
// them on one bus (one address each, the QP7140 at 0x40 and the others after it in the order
// of models), pages placed and placed again in one run of the program (one window), and a step
// run on a page as the generation base it is.
#pragma once

#include "ModalAnswerer.h"
#include "PageBench.h"
#include "StderrCapture.h"
#include "hvn_1st_gen_common.h"
#include "hvn_1st_gen_hotSwap.h"
#include "hvn_2nd_gen_common.h"
#include "monitor/QP7310StackedWidget.h"
#include "monitor/QP7320StackedWidget.h"

#include <PMBusLib.h>

#include <QComboBox>
#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <string>

namespace pagetest {

// The setting choices a test changes on the page before saving a state file, by object name (the
// dock's or the design page's); changeChoices changes every mask choice as well.
inline QStringList settingChoices(const QString &model)
{
    if (secondGeneration(model))
        return {"comboBox_currentLimitRange_RegD9hDeviceSetup", "comboBox_circuitBreakerCurrentLimitRatio",
                "comboBox_numOfSamples_deviceConfig", "comboBox_numRetries_Reg47hIout_OC_FaultResponse"};
    if (model.startsWith(QLatin1String("QP73")))
        return {"comboBox_currentLimitThreshold_deviceConfig", "comboBox_numOfSamples"};
    return {"comboBox_currentLimitThreshold_deviceConfig", "comboBox_circuitBreakerThreshold", "comboBox_numRetries",
            "comboBox_numOfSamples"};
}

class AllChipsBench : protected PageBench<QWidget>
{
protected:
    // For initTestCase: the board on the test's own virtual port, every reading exact.
    void startBoard(int port)
    {
        boardPort = port;
        startSimulator({port}, allChipsBoard, 0);
    }

    // For init: the board as it powers up, nothing injected, coefficients loaded afresh by the
    // next page, and a new window.
    void resetBoard()
    {
        QVERIFY(sim.ok(std::string("BOARD ") + allChipsBoard));
        QVERIFY(sim.clearInjections());
        hvn_1st_gen_hotSwap::coeffInfoFirstLoad = true;
        QP7310StackedWidget::coeffInfoFirstLoad = true;
        QP7320StackedWidget::coeffInfoFirstLoad = true;
        openWindow();
    }

    // For cleanup: nothing left injected for the next test's row, and the window closed with its
    // page.
    void closeBoard()
    {
        sim.clearInjections();
        closeBench();
    }

    // The chip's page, placed as the shell places it; its timers stand still, so that the test
    // alone decides what is read.
    bool place(const QString &model)
    {
        const int address = allChipsAddress(model);
        StderrCapture quiet;
        if (address < 0 || !openDevice(model, true, boardPort, address))
            return false;
        page = construct();
        if (!page)
            return false;
        onPage(page, [](auto *p) {
            p->readTimer.stop();
            p->plotTimer.stop();
            p->registerPageTimer.stop();
        });
        return true;
    }

    // The chip at the load: 12 V in, 5 A drawn.
    bool loadChip(const QString &model) { return sim.setOperatingPoint(allChipsAddress(model), theLoad); }

    // Unplace and place again, in the same run of the program (the same window).
    bool placeAgain(const QString &model)
    {
        delete page;
        page = nullptr;
        PMBusClose(nullptr, handle);
        handle = -1;
        return place(model);
    }

    // File > Save of the placed page, quietly; whether the file was written.
    bool save(const QString &file)
    {
        CoutCapture quiet;
        StderrCapture quieter;
        bool saved = false;
        onPage(page, [&](auto *p) { saved = p->writeStateFile(file); });
        return saved;
    }

    // File > Open of the placed page, every box answered as it comes; the event log's lines.
    QStringList open(const QString &file, const QString &model)
    {
        CoutCapture told;
        {
            StderrCapture quiet;
            ModalAnswerer boxes;
            onPage(page, [&](auto *p) { p->openStateFile(file, !secondGeneration(model)); });
            QCoreApplication::processEvents();
        }
        return told.lines();
    }

    // What the chip holds in the register, as the simulator says; -1 without an answer.
    int held(int address, int command)
    {
        const std::string reply = sim.command("GET " + std::to_string(address) + " " + std::to_string(command));
        return reply.compare(0, 3, "OK ") == 0 ? std::stoi(reply.substr(3), nullptr, 16) : -1;
    }

    // A control of the placed page by object name, on the page or in its dock.
    QWidget *control(const QString &name) const
    {
        QWidget *found = page->findChild<QWidget *>(name);
        onPage(page, [&](auto *p) {
            if (!found)
                found = p->deviceConfigDock->template findChild<QWidget *>(name);
        });
        return found;
    }

    // The mask choices the page's state file keeps.
    QList<QComboBox *> maskChoices() const
    {
        QList<QComboBox *> masks;
        onPage(page, [&](auto *p) {
            for (auto it = p->comboBoxMap.cbegin(); it != p->comboBoxMap.cend(); ++it)
                if (it.key().startsWith(QLatin1String("comboBox_mask")))
                    masks << it.value();
        });
        return masks;
    }

    // The hot-swap pages take mask choices once Fault Masking is ticked (after its caution).
    void tickFaultMasking()
    {
        ModalAnswerer caution(QStringLiteral("OK"));
        if (auto *masking = qobject_cast<QGroupBox *>(control(QStringLiteral("groupBox_faultMasking"))))
            masking->setChecked(true);
    }

    // Each choice of names, and each mask choice, on its next item, the chip taking it.
    void changeChoices(const QStringList &names)
    {
        tickFaultMasking();
        CoutCapture quiet;
        StderrCapture quieter;
        ModalAnswerer boxes(QStringLiteral("OK"));
        QList<QComboBox *> choices;
        for (const QString &name : names)
            choices << qobject_cast<QComboBox *>(control(name));
        choices << maskChoices();
        for (QComboBox *choice : choices) {
            QVERIFY(choice);
            // A fault's mask of four items goes from the alert choices to the gate ones too.
            choice->setCurrentIndex((choice->currentIndex() + (choice->count() == 4 ? 3 : 1)) % choice->count());
            QCoreApplication::processEvents();
        }
    }

    int boardPort = -1;
};

} // namespace pagetest
