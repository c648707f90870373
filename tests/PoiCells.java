// Reads workbooks with Apache POI (HSSF) and prints what it finds, for a test to compare
// with another reader. One line per item, fields separated by tabs, texts escaped:
//   book <path>
//   sheet <name>
//   cell <row> <column> <n|s|b|blank> <value>
//   merge <first row> <last row> <first column> <last column>
//   fill <row> <column> <RRGGBB of the fill, or "none">
// A workbook POI cannot open ends the run with its message on standard error.

import java.io.File;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;

import org.apache.poi.hssf.usermodel.HSSFCell;
import org.apache.poi.hssf.usermodel.HSSFCellStyle;
import org.apache.poi.hssf.usermodel.HSSFPalette;
import org.apache.poi.hssf.usermodel.HSSFRow;
import org.apache.poi.hssf.usermodel.HSSFSheet;
import org.apache.poi.hssf.usermodel.HSSFWorkbook;
import org.apache.poi.hssf.util.HSSFColor;
import org.apache.poi.poifs.filesystem.POIFSFileSystem;
import org.apache.poi.ss.usermodel.FillPatternType;
import org.apache.poi.ss.util.CellRangeAddress;

public class PoiCells {
    static String escape(String text) {
        return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n")
                .replace("\r", "\\r");
    }

    static String fill(HSSFWorkbook book, HSSFCellStyle style) {
        if (style.getFillPattern() != FillPatternType.SOLID_FOREGROUND)
            return "none";
        HSSFPalette palette = book.getCustomPalette();
        HSSFColor colour = palette.getColor(style.getFillForegroundColor());
        if (colour == null)
            return "none";
        short[] rgb = colour.getTriplet();
        return String.format("%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    }

    public static void main(String[] args) throws Exception {
        PrintStream out = new PrintStream(System.out, false, StandardCharsets.UTF_8);
        for (String path : args) {
            out.println("book\t" + escape(path));
            try (POIFSFileSystem fs = new POIFSFileSystem(new File(path), true);
                 HSSFWorkbook book = new HSSFWorkbook(fs)) {
                for (int s = 0; s < book.getNumberOfSheets(); ++s) {
                    HSSFSheet sheet = book.getSheetAt(s);
                    out.println("sheet\t" + escape(sheet.getSheetName()));
                    for (int r = sheet.getFirstRowNum(); r <= sheet.getLastRowNum(); ++r) {
                        HSSFRow row = sheet.getRow(r);
                        if (row == null)
                            continue;
                        for (int c = Math.max(0, row.getFirstCellNum()); c < row.getLastCellNum(); ++c) {
                            HSSFCell cell = row.getCell(c);
                            if (cell == null)
                                continue;
                            String where = "\t" + r + "\t" + c + "\t";
                            switch (cell.getCellType()) {
                                case NUMERIC:
                                    out.println("cell" + where + "n\t" + cell.getNumericCellValue());
                                    break;
                                case STRING:
                                    out.println("cell" + where + "s\t"
                                            + escape(cell.getStringCellValue()));
                                    break;
                                case BOOLEAN:
                                    out.println("cell" + where + "b\t"
                                            + (cell.getBooleanCellValue() ? 1 : 0));
                                    break;
                                default:
                                    out.println("cell" + where + "blank\t");
                            }
                            out.println("fill" + where + fill(book, cell.getCellStyle()));
                        }
                    }
                    for (CellRangeAddress m : sheet.getMergedRegions()) {
                        out.println("merge\t" + m.getFirstRow() + "\t" + m.getLastRow() + "\t"
                                + m.getFirstColumn() + "\t" + m.getLastColumn());
                    }
                }
            }
        }
        out.flush();
    }
}
