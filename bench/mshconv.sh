# mshconv on the wavy grid: plain, with each option that searches, and at a quarter of the size.

source "$root/bench/lib/grid.sh"

# star CORNERS: prints a drawing of one outline, every second corner of which is concave.
star() {
  awk -v corners="$1" 'BEGIN {
    printf "0\nSECTION\n2\nENTITIES\n0\nPOLYLINE\n"
    for (k = 0; k < corners; k++) {
      radius = k % 2 ? 600 : 1000
      angle = 6.283185307 * k / corners
      printf "0\nVERTEX\n10\n%f\n20\n%f\n30\n0\n", radius * cos(angle), radius * sin(angle)
    }
    printf "0\nSEQEND\n0\nENDSEC\n0\nEOF\n"
  }'
}

grid_with_peer
wavy_grid 180 triangles >triangles.dxf
wavy_grid 90 >quarter.dxf
star 1000 >star.dxf

convert="mshconv -cl -max 65535"
job "mshconv, 64,800 triangles" "$convert grid.dxf"
for option in -r -s "-e 0.5"; do
  job "mshconv $option" "$convert $option grid.dxf"
done
job "mshconv, drawn as triangles" "$convert triangles.dxf"
job "mshconv -quad2 30, drawn as triangles" "$convert -quad2 30 triangles.dxf"
job "mshconv, a quarter of the faces" "$convert quarter.dxf"
job "mshconv, a concave outline of 1,000 corners" "$convert star.dxf"
