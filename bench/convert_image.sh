# Reducing a 4096 x 4096 picture of 24 bits to a fixed palette, and writing pictures as PICT files,
# each against netpbm's pipeline for the same job.

pgmramp -lr 4096 4096 >red.pgm
pgmramp -ellipse 4096 4096 >green.pgm
pgmramp -tb 4096 4096 >blue.pgm
rgb3toppm red.pgm green.pgm blue.pgm | ppmtobmp -quiet -bpp 24 >photo.bmp
convert_image photo.bmp indexed.bmp 8
bmptopnm -quiet indexed.bmp | pnmcolormap -quiet all >map.ppm
reduce="bmptopnm -quiet photo.bmp | pnmremap -quiet -nofloyd -mapfile map.ppm"

peer "bmptopnm, pnmremap, ppmtobmp" "$reduce | ppmtobmp -quiet -bpp 8 >peer.bmp"
job "convert_image: 24-bit BMP to 8-bit BMP" "convert_image photo.bmp out.bmp 8"
peer "bmptopnm, pnmremap, ppmtopict" "$reduce | ppmtopict -quiet >peer.pict"
job "convert_image: 24-bit BMP to 8-bit PICT" "convert_image photo.bmp out.pict 8"
peer "bmptopnm, ppmtopict" "bmptopnm -quiet indexed.bmp | ppmtopict -quiet >peer.pict"
job "convert_image: 8-bit BMP to 8-bit PICT" "convert_image indexed.bmp out.pict 8"
