#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, "Hinweis", "Das Hauptfenster folgt in einer späteren Version.");
    return 0;
}
