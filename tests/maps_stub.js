// Stand-in for the map library: exactly the google.maps objects the map page
// uses. Every construction and every call that changes state is logged in
// window.mapsStub.log, with options as JSON text so tests see their order too.
(function () {
  var log = [];
  var nextId = 1;

  function constants(group, names) {
    var c = {};
    names.forEach(function (n) { c[n] = group + "." + n; });
    return c;
  }

  function plain(value) {
    if (value instanceof LatLng) return { lat: value.lat(), lng: value.lng() };
    if (value instanceof StreetViewPanorama) return "panorama#" + value.id;
    if (value instanceof Map) return "map#" + value.id;
    if (value === undefined) return "undefined";
    if (value !== null && typeof value === "object") {
      var copy = {};
      Object.keys(value).forEach(function (k) { copy[k] = plain(value[k]); });
      return copy;
    }
    return value;
  }

  function elementId(el) {
    if (el === null || el === undefined) return null;
    if (!(el instanceof HTMLElement)) throw new TypeError("not an element");
    return el.id;
  }

  function LatLng(lat, lng) {
    this.lat_ = lat;
    this.lng_ = lng;
  }
  LatLng.prototype.lat = function () { return this.lat_; };
  LatLng.prototype.lng = function () { return this.lng_; };

  function StreetViewPanorama(el, opts) {
    this.id = nextId++;
    this.element = elementId(el);
    this.visible = false;
    log.push({ what: "StreetViewPanorama", id: this.id, element: this.element, options: JSON.stringify(plain(opts || {})) });
  }
  StreetViewPanorama.prototype.getVisible = function () { return this.visible; };
  StreetViewPanorama.prototype.setVisible = function (v) {
    this.visible = v;
    log.push({ what: "setVisible", id: this.id, value: v });
  };

  function Map(el, opts) {
    this.id = nextId++;
    this.element = elementId(el);
    log.push({ what: "Map", id: this.id, element: this.element, options: JSON.stringify(plain(opts || {})) });
    // Lets a host see the first map without asking: the page's title changes.
    if (!document.title) document.title = "maps-stub: first map";
    // Like the real library, a map without a panorama of its own gets a hidden one.
    this.streetView = (opts && opts.streetView) || new StreetViewPanorama(null, {});
    this.view = { center: opts && opts.center, zoom: opts && opts.zoom, mapTypeId: opts && opts.mapTypeId };
  }
  Map.prototype.getStreetView = function () { return this.streetView; };
  Map.prototype.setStreetView = function (pano) {
    log.push({ what: "setStreetView", id: this.id, value: plain(pano) });
    this.streetView = pano;
  };
  // The view as the user leaves it; the setters are how a test moves the map.
  // Like the real library's, the centre comes back as a LatLng.
  Map.prototype.getCenter = function () {
    var c = this.view.center;
    return c instanceof LatLng || c === undefined ? c : new LatLng(c.lat, c.lng);
  };
  Map.prototype.getZoom = function () { return this.view.zoom; };
  Map.prototype.getMapTypeId = function () { return this.view.mapTypeId; };
  ["center", "zoom", "mapTypeId"].forEach(function (key) {
    var name = "set" + key.charAt(0).toUpperCase() + key.slice(1);
    Map.prototype[name] = function (value) {
      log.push({ what: name, id: this.id, value: plain(value) });
      this.view[key] = value;
    };
  });

  window.google = {
    maps: {
      LatLng: LatLng,
      Map: Map,
      StreetViewPanorama: StreetViewPanorama,
      ControlPosition: constants("ControlPosition", ["BOTTOM_CENTER", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT_CENTER",
                                                     "RIGHT_CENTER", "TOP_CENTER", "TOP_LEFT", "TOP_RIGHT"]),
      MapTypeControlStyle: constants("MapTypeControlStyle", ["DEFAULT", "DROPDOWN_MENU", "HORIZONTAL_BAR"]),
      MapTypeId: constants("MapTypeId", ["HYBRID", "ROADMAP", "SATELLITE", "TERRAIN"])
    }
  };
  // Today's library, unless the host asked for the 2010 one: its navigation
  // styles, and the middle of each edge by the old names only.
  if (window.mapsStubOf2010 === true) {
    google.maps.ControlPosition = constants("ControlPosition",
      ["BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT", "RIGHT", "TOP", "TOP_LEFT", "TOP_RIGHT"]);
    google.maps.NavigationControlStyle = constants("NavigationControlStyle", ["ANDROID", "DEFAULT", "SMALL", "ZOOM_PAN"]);
  }
  // The console lines today's library writes when the service refuses the key
  // (then it calls the page's gm_authFailure, if the page has one) and for its
  // notes; the real lines go on with an address of the service's help pages.
  function refuseKey(code, detail) {
    console.error("Google Maps JavaScript API error: " + code + "\n" +
                  "https://developers.google.com/maps/documentation/javascript/error-messages#" +
                  code.toLowerCase() + (detail ? "\n" + detail : ""));
    if (typeof window.gm_authFailure === "function") window.gm_authFailure();
  }
  function note(code) {
    console.warn("Google Maps JavaScript API warning: " + code +
                 " https://developers.google.com/maps/documentation/javascript/error-messages#" +
                 code.toLowerCase());
  }

  window.mapsStub = { log: log, refuseKey: refuseKey, note: note };

  // Like the real library, once its objects are there it calls the page's
  // function that its address names as the callback.
  var script = document.currentScript;
  var callback = script && script.src ? new URL(script.src).searchParams.get("callback") : null;
  if (callback) window[callback]();
})();
