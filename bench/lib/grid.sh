# The drawings that the model tools are measured on, and the peer that converts them.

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

# assimp_peer DRAWING: makes assimp's conversion of the drawing the peer.
assimp_peer() {
  peer "assimp export (the same drawing)" "assimp export $1 peer.ply -jiv -tri -gn"
}

# Writes grid.dxf, 64,800 triangles, and makes assimp's conversion of it the peer.
grid_with_peer() {
  wavy_grid 180 >grid.dxf
  assimp_peer grid.dxf
}

# scattered_triangles CELLS: prints a drawing of 2 x CELLS x CELLS triangles on the wavy grid, no
# two of which share a corner's text: each corner lies a little off the grid, by a hundredth or
# less. Merged by a distance, they share their corners again.
scattered_triangles() {
  awk -v cells="$1" '
    function corner(k, x, y, again) {
      if (!again) n++
      printf "%d\n%.3f\n%d\n%.3f\n%d\n%.3f\n", 10 + k, x * 10 + (n % 7) / 1000, 20 + k,
        y * 10 + (n % 11) / 1000, 30 + k, 25 * sin(x / 7) * cos(y / 9)
    }
    function face(x0, y0, x1, y1, x2, y2) {
      printf "0\n3DFACE\n8\n0\n62\n%d\n", 1 + (x0 + y0) % 5
      corner(0, x0, y0); corner(1, x1, y1); corner(2, x2, y2); corner(3, x2, y2, 1)
    }
    BEGIN {
      printf "0\nSECTION\n2\nENTITIES\n"
      for (y = 0; y < cells; y++) {
        for (x = 0; x < cells; x++) {
          face(x, y, x + 1, y, x + 1, y + 1)
          face(x, y, x + 1, y + 1, x, y + 1)
        }
      }
      printf "0\nENDSEC\n0\nEOF\n"
    }'
}
