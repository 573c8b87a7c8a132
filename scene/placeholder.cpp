// Scene configuration: the factory scene and the main menu are built here.
