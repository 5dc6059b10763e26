/*
 * Passes the command line to RunTallix, whose result becomes the exit status.
 */
#include "mainwindow/Startup.h"

int main(int argc, char** argv)
{
    return RunTallix(argc, argv);
}
