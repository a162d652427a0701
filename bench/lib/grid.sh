# The drawing that the model tools are measured on.

# wavy_grid CELLS [triangles]: prints a DXF drawing of CELLS x CELLS faces in five colours.
wavy_grid() {
  awk -v cells="$1" -v shape="${2:-}" '
    function corner(k, x, y) {
      printf "%d\n%.3f\n%d\n%.3f\n%d\n%.3f\n", 10 + k, x * 10, 20 + k, y * 10, 30 + k,
        25 * sin(x / 7) * cos(y / 9)
    }
    function face(colour, x0, y0, x1, y1, x2, y2, x3, y3) {
      printf "0\n3DFACE\n8\n0\n62\n%d\n", colour
      corner(0, x0, y0); corner(1, x1, y1); corner(2, x2, y2); corner(3, x3, y3)
    }
    BEGIN {
      printf "0\nSECTION\n2\nENTITIES\n"
      for (y = 0; y < cells; y++) {
        for (x = 0; x < cells; x++) {
          colour = 1 + (x + y) % 5
          if (shape == "triangles") {
            face(colour, x, y, x + 1, y, x + 1, y + 1, x + 1, y + 1)
            face(colour, x, y, x + 1, y + 1, x, y + 1, x, y + 1)
          } else {
            face(colour, x, y, x + 1, y, x + 1, y + 1, x, y + 1)
          }
        }
      }
      printf "0\nENDSEC\n0\nEOF\n"
    }'
}

# Writes grid.dxf, 64,800 triangles, and makes assimp's conversion of it the peer.
grid_with_peer() {
  wavy_grid 180 >grid.dxf
  peer "assimp export (the grid)" "assimp export grid.dxf peer.ply -jiv -tri -gn"
}
