#pragma once
// Tiles an area's forms in a grid over what the area shows. A form that cannot shrink to its
// cell keeps its smallest size and overlaps its neighbours: the main window never grows for
// it (Qt's own tiling widens the whole window past the screen).

class QMdiArea;

void TileSubWindows(QMdiArea* area);
