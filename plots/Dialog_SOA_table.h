// The "FET SOA Profile" dialog: the built-in MOSFET SOA curves and one curve of the
// user's own, shown as an editable table of (Vds, Id) points.
#pragma once

#include "Dialog_SOA_table_form.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <vector>

// One SOA curve; the built-in ones have as many currents as voltages.
struct SOAdataSet
{
    std::vector<double> Vds;
    std::vector<double> Id;
};

class Dialog_SOA_table : public QDialog, public Ui_Dialog_SOA_table
{
    Q_OBJECT

public:
    // page parents the dialog; redrawPlot is the page's redraw of its SOA plot, asked for
    // after "Plot SOA Data" and "Clear SOA Plot".
    Dialog_SOA_table(QWidget *page, std::function<void()> redrawPlot);

    float readCell(int row, int column, const QString &columnName, bool *ok = nullptr);
    void readTable(bool *ok = nullptr);
    void fillTableFromDataSet(const std::vector<double> &voltages,
                              const std::vector<double> &currents);
    void storeTableInDataSet(std::vector<double> &voltages, std::vector<double> &currents);
    void setPulseWidthData(int index);

    // The curve the page draws; empty after "Clear SOA Plot".
    std::vector<double> soaVds;
    std::vector<double> soaId;
    QString soaDataSetName;
    std::function<void()> redrawPlot;
    int currentDataSet = 0;
    // Index = combo index: 0 is the user's curve, 1 to 37 the built-in ones.
    std::vector<SOAdataSet> SOAdataSets;

public slots:
    void SOAtableInsertRow();
    void SOAtableAddRow();
    void SOAtableRemoveRow();
    void SOAtableRemoveAllRows();
    void SOAtablePlot();
    void SOAtableClearPlot();
    void SOAtableSelectDataSet(int index);
    // A cell's text as it changes: a text that is no finite number is told, and the cell shows
    // again the text it held before.
    void SOAverifyCellContent(int row, int column);
};
