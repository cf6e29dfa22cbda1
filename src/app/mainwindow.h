#pragma once

#include <QMainWindow>

class DispatchControl;
class GttExchanger;
class PatternGuesser;
class ProjectParams;

class MainWindow : public QMainWindow
{
    Q_OBJECT

  public:
    MainWindow(ProjectParams *params, PatternGuesser *guesser, DispatchControl *dispatch,
               GttExchanger *gttExchanger);

  private:
    ProjectParams *params;
    PatternGuesser *guesser;
    GttExchanger *gttExchanger;
    DispatchControl *dispatch;
};
