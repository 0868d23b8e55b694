// The 2010 names the map page still passes on purpose, so that a 2010 library
// gets its own; today's library ignores them. Each that has a counterpart today
// is typed by it, so the check also fails if the counterpart goes.
declare namespace google.maps {
  interface MapOptions {
    /** Today: zoomControl and cameraControl. */
    navigationControl?: MapOptions["zoomControl"] & MapOptions["cameraControl"];
    /** Today: zoomControlOptions and cameraControlOptions; the style has none. */
    navigationControlOptions?: (ZoomControlOptions & CameraControlOptions & NavigationStyle2010) | null;
  }
  interface StreetViewPanoramaOptions {
    /** Today: panControl and zoomControl. */
    navigationControl?: StreetViewPanoramaOptions["panControl"] & StreetViewPanoramaOptions["zoomControl"];
    /** Today: panControlOptions and zoomControlOptions; the style has none. */
    navigationControlOptions?: (PanControlOptions & ZoomControlOptions & NavigationStyle2010) | null;
  }
  interface ScaleControlOptions {
    /** None today: the scale sits at the bottom right. */
    position?: ControlPosition | null;
  }
  interface NavigationStyle2010 {
    style?: NavigationControlStyle;
  }
  /** None today. */
  enum NavigationControlStyle { ANDROID, DEFAULT, SMALL, ZOOM_PAN }
  // Today: the centred place on the same edge.
  enum ControlPosition {
    BOTTOM = ControlPosition.BOTTOM_CENTER,
    LEFT = ControlPosition.LEFT_CENTER,
    RIGHT = ControlPosition.RIGHT_CENTER,
    TOP = ControlPosition.TOP_CENTER,
  }
}
