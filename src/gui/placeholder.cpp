// The GUI library gains its first widgets with the desktop shell.
